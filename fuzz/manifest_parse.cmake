kdv_add_fuzz(NAME manifest_parse SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/manifest_parse.cpp LIBS kdv_platform_bundles)
