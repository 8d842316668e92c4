kdv_add_fuzz(NAME script_decrypt SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/script_decrypt.cpp LIBS kdv_lua)
