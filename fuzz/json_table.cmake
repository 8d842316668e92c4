kdv_add_fuzz(NAME json_table SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/json_table.cpp LIBS kdv_core)
