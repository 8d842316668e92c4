kdv_add_fuzz(NAME pb_decode SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/pb_decode.cpp LIBS kdv_platform_script)
