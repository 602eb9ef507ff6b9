# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# One interface target that every target links: language level, warnings, sanitizers.
add_library(project_options INTERFACE)
target_compile_features(project_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
# One include root: every include names its library ("sheet/page_source.h").
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(project_options INTERFACE -Wall -Wextra -Wpedantic)
if(ZARNEKO_WERROR)
  target_compile_options(project_options INTERFACE -Werror)
endif()
if(ZARNEKO_SANITIZE)
  target_compile_options(project_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

# Registers a Qt Test program with CTest, run on the headless platform.
function(zarneko_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE project_options Qt6::Test ${ARG_LIBRARIES})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_ENABLE_HIGHDPI_SCALING=0;ZARNEKO_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}")
  zarneko_test_data_home(${name})
endfunction()

# Gives a test a data folder of its own in the build tree, so that nothing it
# runs writes the user's register of printed cards or saved game. A test that
# looks at what it wrote there makes a fresh folder of its own.
function(zarneko_test_data_home name)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/${name}")
endfunction()
