kdv_add_fuzz(NAME frame_decode SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/frame_decode.cpp LIBS kdv_net)
