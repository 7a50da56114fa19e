# The scripted-run harness of the tests (headless backend, steps, checks).
if(NOT TARGET qor_test_script)
  add_library(qor_test_script STATIC ${CMAKE_SOURCE_DIR}/tests/script/script.cpp
              ${CMAKE_SOURCE_DIR}/tests/script/recording_window.cpp)
  target_include_directories(qor_test_script PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(qor_test_script PUBLIC qor_platform GTest::gtest)
endif()
