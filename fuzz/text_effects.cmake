kdv_add_fuzz(NAME text_effects SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/text_effects.cpp LIBS kdv_ui)
