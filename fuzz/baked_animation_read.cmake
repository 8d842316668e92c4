kdv_add_fuzz(NAME baked_animation_read SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/baked_animation_read.cpp LIBS kdv_arena)
