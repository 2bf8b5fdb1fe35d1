# The fuzz entry points as a library and fuzz_replay, which CTest runs over every stored seed and
# regression input. Included from the top CMakeLists.txt with the tests or REGALWART_FUZZ.
add_library(regalwart_fuzz_targets STATIC
    ${CMAKE_CURRENT_LIST_DIR}/fuzz_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_lines_target.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ini_target.cpp
    ${CMAKE_CURRENT_LIST_DIR}/import_target.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codes_target.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sexpr_target.cpp
)
target_link_libraries(regalwart_fuzz_targets PUBLIC regalwart_core)
target_compile_definitions(regalwart_fuzz_targets PRIVATE
    REGALWART_SCHEMA="${PROJECT_SOURCE_DIR}/core/store/schema.sql")

if(REGALWART_TESTS)
    add_executable(fuzz_replay ${CMAKE_CURRENT_LIST_DIR}/replay_main.cpp)
    target_link_libraries(fuzz_replay PRIVATE regalwart_fuzz_targets)
    add_test(NAME fuzz_replay COMMAND fuzz_replay ${CMAKE_CURRENT_LIST_DIR})
    set_tests_properties(fuzz_replay PROPERTIES
        ENVIRONMENT "LANG=C.UTF-8;LC_ALL=C.UTF-8"
        TIMEOUT 300)
endif()
