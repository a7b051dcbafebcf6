# tavlo_library(NAME [DEPS target...])
#   A static library tavlo_NAME from every .cpp in the current folder; headers are included
#   from the repository root ("engine/textfile.hpp").
function(tavlo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder that holds only headers so far.
    add_library(tavlo_${name} INTERFACE)
    target_include_directories(tavlo_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(tavlo_${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(tavlo_${name} STATIC ${sources})
  target_include_directories(tavlo_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tavlo_${name} PUBLIC ${ARG_DEPS})
endfunction()

# tavlo_tests(NAME [DEPS target...])
#   One GoogleTest executable NAME_tests from every .cpp in the current folder, discovered by ctest.
function(tavlo_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name}_tests PRIVATE TAVLO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                                  TAVLO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(TAVLO_SANITIZE)
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
                         "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp")
  elseif(TAVLO_TSAN)
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 120 PROPERTIES ENVIRONMENT
                         "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/tsan.supp second_deadlock_stack=1")
  else()
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
