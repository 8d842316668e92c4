kdv_add_fuzz(NAME sdk_answer_json SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/sdk_answer_json.cpp LIBS kdv_net)
