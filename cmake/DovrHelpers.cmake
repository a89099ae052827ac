# dovr_add_tree(dir): adds dir when it holds a CMakeLists.txt, otherwise every
# child folder in name order.
function(dovr_add_tree dir)
  if(NOT IS_DIRECTORY ${dir})
    return()
  endif()
  if(EXISTS ${dir}/CMakeLists.txt AND NOT dir STREQUAL CMAKE_SOURCE_DIR)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${dir}/${child})
      dovr_add_tree(${dir}/${child})
    endif()
  endforeach()
endfunction()

# dovr_add_test(name SOURCES ... [LIBS ...] [LABELS ...])
# One GoogleTest executable; every test case becomes its own CTest test so
# ctest -j runs them in parallel (each process gets its own database when it
# asks the test fixture for one).
function(dovr_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 LABELS "${T_LABELS}")
endfunction()

# dovr_discover_window_tests(target [LABEL label])
# The window tests of target, on Qt's offscreen platform, each a CTest test;
# and each once more as "FontesUrw.<test>" under a font configuration that
# adds the URW faces (fonts-urw-base35, installed by scripts/setup), so the
# windows are shown to read the same whichever other fonts a machine has.
set(DOVR_URW_FONTS_ROOT "" CACHE PATH "Root under which fonts-urw-base35's usr/share lies (empty: the machine's)")
set(DOVR_URW_FONT_DIR "${DOVR_URW_FONTS_ROOT}/usr/share/fonts/opentype/urw-base35")
file(GLOB _dovr_urw_confs CONFIGURE_DEPENDS "${DOVR_URW_FONTS_ROOT}/usr/share/fontconfig/conf.avail/urw-*.conf")
set(DOVR_URW_CONF_INCLUDES "")
foreach(_conf IN LISTS _dovr_urw_confs)
  string(APPEND DOVR_URW_CONF_INCLUDES "  <include ignore_missing=\"no\">${_conf}</include>\n")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/cmake/fonts-urw.conf.in ${CMAKE_BINARY_DIR}/fonts-urw.conf @ONLY)

function(dovr_discover_window_tests target)
  cmake_parse_arguments(W "" "LABEL" "" ${ARGN})
  set(properties TIMEOUT 300)
  if(W_LABEL)
    list(APPEND properties LABELS ${W_LABEL})
  endif()
  # The tests' main picks the offscreen platform when none is set.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
  gtest_discover_tests(${target}
    TEST_PREFIX "FontesUrw."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties} ENVIRONMENT "FONTCONFIG_FILE=${CMAKE_BINARY_DIR}/fonts-urw.conf")
endfunction()

# dovr_add_bench(name SOURCES ... [LIBS ...])
function(dovr_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET benchmark::benchmark)
    message(STATUS "Google Benchmark not found: ${name} skipped")
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
