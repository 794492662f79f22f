# yomikaze_add_warnings(): every target of the project's own folders compiles with the project's
# warnings; code from elsewhere (GoogleTest built from its source) keeps its own. Called once all
# targets exist, so a new target needs nothing of its own.
function(yomikaze_add_warnings)
  _yomikaze_add_warnings_below(${PROJECT_SOURCE_DIR})
endfunction()

function(_yomikaze_add_warnings_below folder)
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${folder} NORMALIZE ours)
  if(NOT ours)
    return()
  endif()
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                               -Wno-sign-conversion)
    endif()
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(below IN LISTS folders)
    _yomikaze_add_warnings_below(${below})
  endforeach()
endfunction()
