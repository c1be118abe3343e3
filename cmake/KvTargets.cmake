# SPDX-License-Identifier: GPL-3.0-or-later
# Shared shapes of the project's targets, so every folder declares its
# libraries and tests the same way.

# A Qt-free static library: Qt's include paths are never added to it, so an
# #include <Q...> fails to build.
function(kv_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# A Qt widgets static library.
function(kv_qt_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_link_libraries(${name} PUBLIC Qt6::Widgets)
endfunction()

# kv_test(<name> [QT] SOURCES ... LIBS ...)
# A GoogleTest executable registered with ctest. QT tests run on the offscreen
# platform with a QApplication made by the shared test main.
function(kv_test name)
  if(NOT KELVANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  if(T_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE kv_qt_test_main Qt6::Test GTest::gtest GTest::gmock)
    set(env "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8")
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
    set(env "LANG=C.UTF-8")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "${env}")
endfunction()
