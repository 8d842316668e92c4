kdv_add_fuzz(NAME zip_unpack SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/zip_unpack.cpp LIBS kdv_core)
