# Precompiled headers. Nine in ten units parse the same standard library, vector-math and scene
# headers, and parsing them was most of a small unit's compile time. The libraries share one set,
# the test programs another (the same plus the test framework and the JSON library); each target
# reuses the one of its kind, so a build folder holds two.
# -DKDV_PCH=OFF builds without them. With ccache, set its sloppiness to pch_defines,time_macros.
if(KDV_FUZZ)
  set(_kdv_pch_default OFF)
else()
  set(_kdv_pch_default ON)
endif()
option(KDV_PCH "Precompiled headers for the headers most units include" ${_kdv_pch_default})

set(KDV_PCH_HEADERS
  <algorithm> <array> <cmath> <coroutine> <cstdint> <functional> <map> <memory> <mutex>
  <optional> <set> <string> <string_view> <unordered_map> <unordered_set> <utility> <vector>
  <glm/glm.hpp>
  "${PROJECT_SOURCE_DIR}/src/platform/engine/math/MathTypes.h"
  "${PROJECT_SOURCE_DIR}/src/platform/engine/scene/Component.h"
  "${PROJECT_SOURCE_DIR}/src/platform/engine/scene/SceneObject.h"
  "${PROJECT_SOURCE_DIR}/src/platform/engine/scene/Transform.h")
set(KDV_TEST_PCH_HEADERS ${KDV_PCH_HEADERS} <gtest/gtest.h> <nlohmann/json.hpp>)

# The anchors own the two headers; their flags are the ones every reusing target has.
function(_kdv_pch_anchor name kind headers)
  set(anchor "${CMAKE_BINARY_DIR}/${name}.cpp")
  file(WRITE "${anchor}" "")
  add_library(${name} ${kind} "${anchor}")
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE kdv_options glm::glm ${ARGN})
  target_precompile_headers(${name} PRIVATE ${headers})
  # A shared library's own <name>_EXPORTS macro would make each one's flags differ from the anchor's.
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
endfunction()

if(KDV_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Code inlined from a precompiled standard header is no longer system-header code to GCC 12:
  # its bounds checks then report the library's own string copies (false positives that the
  # same headers included as text never show).
  target_compile_options(kdv_options INTERFACE -Wno-array-bounds -Wno-stringop-overflow)
endif()

if(KDV_PCH)
  _kdv_pch_anchor(kdv_pch_library ${KDV_LIBRARY_KIND} "${KDV_PCH_HEADERS}")
  if(KDV_TESTS)
    _kdv_pch_anchor(kdv_pch_tests OBJECT "${KDV_TEST_PCH_HEADERS}" GTest::gtest nlohmann_json::nlohmann_json)
    target_compile_options(kdv_pch_tests PRIVATE ${KDV_TEST_COMPILE_OPTIONS})
  endif()
endif()

# kdv_reuse_pch(target LIBRARY|TESTS)
function(kdv_reuse_pch target kind)
  if(NOT KDV_PCH)
    return()
  endif()
  if(kind STREQUAL "LIBRARY")
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
    target_precompile_headers(${target} REUSE_FROM kdv_pch_library)
  else()
    target_precompile_headers(${target} REUSE_FROM kdv_pch_tests)
  endif()
endfunction()
