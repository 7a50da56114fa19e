# qor_library(NAME DIRS dir... DEPS target...): a static library of every .cpp in
# the given folders (not recursive), with src/ as include root.
function(qor_library name)
  cmake_parse_arguments(Q "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(d ${Q_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
    list(APPEND sources ${s})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${Q_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${Q_DEPS})
  endif()
endfunction()

# qor_tests(NAME DIRS dir... DEPS target...): one GoogleTest executable of every
# .cpp in the given folders under tests/, registered with CTest.
function(qor_tests name)
  cmake_parse_arguments(Q "" "" "DIRS;DEPS;LABELS" ${ARGN})
  set(sources)
  foreach(d ${Q_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/*.cpp)
    list(APPEND sources ${s})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${Q_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QOR_DISPLAY=headless;QOR_TEST_ASSETS=${CMAKE_SOURCE_DIR}/assets"
               LABELS "${Q_LABELS}")
endfunction()
