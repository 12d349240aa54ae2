# The project's libraries: one per source folder, and the pure computation folders as
# libraries of their own whose includes are checked at every build.

function(ondaria_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# The library of one source folder and the given subfolders: every .cpp in them but main.cpp,
# linked to the libraries after LINKS.
function(ondaria_folder_library name)
  cmake_parse_arguments(arg "" "" "SUBFOLDERS;LINKS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${arg_SUBFOLDERS})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  ondaria_library(${name} ${sources})
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
endfunction()

# A pure library: the computation of one subfolder, with no window, key, file or message.
# Its files may include only common/, their own folder and the folders after MAY_INCLUDE;
# the build stops at the first other project header (cmake/check_includes.cmake).
function(ondaria_pure_library name subfolder)
  cmake_parse_arguments(arg "" "" "MAY_INCLUDE;LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/*.cpp)
  file(GLOB checked CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/*.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/*.h)
  file(RELATIVE_PATH own ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${subfolder})
  set(allowed common ${own} ${arg_MAY_INCLUDE})
  string(REPLACE ";" "," allowed_list "${allowed}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.includes-checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${own} -DALLOWED=${allowed_list} -DROOT=${PROJECT_SOURCE_DIR}
            -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking that ${own} stays pure")
  add_custom_target(${name}_includes DEPENDS ${stamp})
  ondaria_library(${name} ${sources})
  add_dependencies(${name} ${name}_includes)
  target_link_libraries(${name} PUBLIC ondaria_common ${arg_LINKS})
endfunction()
