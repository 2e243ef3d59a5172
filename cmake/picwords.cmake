# picwords_library(<name> [DEPS <targets>...])
# Builds every .cpp of the calling folder (not its subfolders) into the static
# library picwords_<name>. The folder's parent is the include root, so code
# includes "board/MainLogic.h", "platform/engine.h" and so on.
function(picwords_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target picwords_${name})
  add_library(${target} STATIC ${sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
endfunction()
