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

# tavlo_tests(NAME [DEPS target...] [QT_DEPS target...])
#   One GoogleTest executable NAME_tests from every .cpp in the current folder, discovered by ctest.
#   The files named *_qt_test.cpp run on the Qt platform: they form NAME_qt_tests, which links QT_DEPS as
#   well and is left out of ThreadSanitizer builds (Qt itself is not instrumented).
function(tavlo_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;QT_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(qt_sources ${sources})
  list(FILTER qt_sources INCLUDE REGEX "_qt_test\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "_qt_test\\.cpp$")
  if(sources)
    tavlo_test_program(${name}_tests "${sources}" ${ARG_DEPS})
  endif()
  if(qt_sources AND NOT TAVLO_TSAN)
    tavlo_test_program(${name}_qt_tests "${qt_sources}" ${ARG_DEPS} ${ARG_QT_DEPS})
  endif()
endfunction()

function(tavlo_test_program target sources)
  # The tests run with the programs' allocator, so that what they check holds for the programs' memory too.
  add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/sys/alloc/huge_pages.cpp)
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE TAVLO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                               TAVLO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(TAVLO_SANITIZE)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
                         "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp")
  elseif(TAVLO_TSAN)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES ENVIRONMENT
                         "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/tsan.supp second_deadlock_stack=1")
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# tavlo_archives(OUT target...)
#   The given library targets and every tavlo_* library they depend on, each once, in link order (a library
#   before the libraries it depends on), as read from the targets' own dependency lists. The static links
#   that name archives by file use it, so that they link what the targets say and nothing listed by hand.
function(tavlo_archives out)
  set_property(GLOBAL PROPERTY tavlo_archives_seen "")
  set_property(GLOBAL PROPERTY tavlo_archives_order "")
  foreach(target ${ARGN})
    tavlo_archives_visit(${target})
  endforeach()
  get_property(order GLOBAL PROPERTY tavlo_archives_order)
  list(REVERSE order)
  set(${out} ${order} PARENT_SCOPE)
endfunction()

function(tavlo_archives_visit target)
  get_property(seen GLOBAL PROPERTY tavlo_archives_seen)
  if(target IN_LIST seen)
    return()
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "tavlo_archives: ${target} is not defined yet")
  endif()
  set_property(GLOBAL APPEND PROPERTY tavlo_archives_seen ${target})
  get_target_property(deps ${target} INTERFACE_LINK_LIBRARIES)
  foreach(dep ${deps})
    if(dep MATCHES "^tavlo_")
      tavlo_archives_visit(${dep})
    endif()
  endforeach()
  # After its dependencies: reversed, the list names every library before what it depends on.
  set_property(GLOBAL APPEND PROPERTY tavlo_archives_order ${target})
endfunction()
