# The program-run helpers of the tests: a run of the real program entry on a
# drive tree of its own, the main window and its lists, message boxes.
if(NOT TARGET qor_test_program)
  add_library(qor_test_program STATIC
    ${CMAKE_SOURCE_DIR}/tests/program/program_run.cpp
    ${CMAKE_SOURCE_DIR}/tests/program/main_window.cpp
    ${CMAKE_SOURCE_DIR}/tests/program/message_boxes.cpp)
  target_include_directories(qor_test_program PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(qor_test_program PUBLIC qor_services qor_test_script qor_test_fixture GTest::gtest)
endif()
