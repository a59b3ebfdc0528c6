# The text helpers of the platform layer: no Qt, so the catalogue and the
# fuzz targets build on them alone.
add_library(platform_text STATIC
    ${CMAKE_CURRENT_LIST_DIR}/text.h ${CMAKE_CURRENT_LIST_DIR}/text.cpp)
target_include_directories(platform_text PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_text PRIVATE project_options)
set_target_properties(platform_text PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
