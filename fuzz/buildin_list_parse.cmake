kdv_add_fuzz(NAME buildin_list_parse SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/buildin_list_parse.cpp LIBS kdv_assets)
