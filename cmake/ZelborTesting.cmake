find_package(GTest REQUIRED)

# zelbor_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>])
# One test executable per subsystem; runs offscreen with the test data
# folder and the published table layouts (when present) in its environment.
function(zelbor_add_test)
  cmake_parse_arguments(T "POSTGRES" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/test_main.cpp
                           ${PROJECT_SOURCE_DIR}/tests/test_support.cpp)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${T_NAME} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/qt_printers.h)
  target_link_libraries(${T_NAME} PRIVATE zelbor_ui zelbor_cli GTest::gtest Qt6::Test ${T_LIBS})
  target_precompile_headers(${T_NAME} PRIVATE <gtest/gtest.h> <QString> <QVariant>)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "ZELBOR_TEST_POSTGRES=;QT_QPA_PLATFORM=offscreen;ZELBOR_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;ZELBOR_LAYOUTS=${ZELBOR_LAYOUTS};ZELBOR_CLI=$<TARGET_FILE:zelbor-cli>")
  if(T_POSTGRES)
    # the same tests on the PostgreSQL store (tests/on_postgres.sh)
    add_test(NAME ${T_NAME}_postgres COMMAND ${PROJECT_SOURCE_DIR}/tests/on_postgres.sh $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_NAME}_postgres PROPERTIES
      TIMEOUT ${T_TIMEOUT}
      SKIP_RETURN_CODE 77
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZELBOR_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;ZELBOR_LAYOUTS=${ZELBOR_LAYOUTS};ZELBOR_CLI=$<TARGET_FILE:zelbor-cli>")
  endif()
endfunction()
