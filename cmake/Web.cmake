# The browser build's libraries, in place of the desktop's pkg-config modules and under the same
# target names: SDL2, SDL2_mixer, Bullet and SQLite as web/deps.sh built them into
# BILLIARDS_WEB_DEPS, WebGL 2 for OpenGL ES 3.0, and no threads. glm and stb come from the host's
# headers through a folder that holds only them, never the host's whole include folder.
set(BILLIARDS_WEB_DEPS "" CACHE PATH "Prefix of the browser build's libraries (web/deps.sh)")
if(NOT EXISTS "${BILLIARDS_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "BILLIARDS_WEB_DEPS must name the prefix web/deps.sh printed")
endif()

set(_host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_host_headers}")
foreach(dir glm stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (Debian's libglm-dev and libstb-dev)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${_host_headers}/${dir}" SYMBOLIC)
endforeach()

function(_billiards_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
  set(libs "")
  foreach(lib ${ARG_LIBS})
    list(APPEND libs "${BILLIARDS_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  target_link_libraries(${name} INTERFACE ${libs} ${ARG_LINK})
endfunction()

_billiards_web_library(PkgConfig::BULLET INCLUDES "${BILLIARDS_WEB_DEPS}/include/bullet"
  LIBS BulletDynamics BulletCollision LinearMath)
_billiards_web_library(PkgConfig::SQLITE INCLUDES "${BILLIARDS_WEB_DEPS}/include" LIBS sqlite3)
_billiards_web_library(PkgConfig::SDL2 INCLUDES "${BILLIARDS_WEB_DEPS}/include/SDL2" LIBS SDL2)
_billiards_web_library(PkgConfig::SDL2_MIXER INCLUDES "${BILLIARDS_WEB_DEPS}/include/SDL2"
  LIBS SDL2_mixer)
# The shims come first: <coroutine> for libc++ 14, epoxy's two questions for WebGL 2.
_billiards_web_library(PkgConfig::EPOXY
  INCLUDES "${CMAKE_SOURCE_DIR}/web/include;${_host_headers}"
  LINK "-sUSE_WEBGL2=1" "-sFULL_ES3=1" "-sMIN_WEBGL_VERSION=2" "-sMAX_WEBGL_VERSION=2")
add_library(Threads::Threads INTERFACE IMPORTED)

# No C++ exceptions (the game throws none), which is also what keeps the run loop's stack alive
# under the browser's loop: the exception wrappers would give its frames back as the loop starts.
# Clang 14 takes the coroutine names from std::experimental, as the shim has them, and says so.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The warnings are GCC's, as on the desktop: clang's own view of unused constants is not one.
add_compile_options(-Wno-unused-const-variable)

# The game as a page: billiards.js and billiards.wasm beside our own page (Debian's Emscripten
# has no HTML minifier, so it links to .js). The store's folder is on IndexedDB (page.js mounts
# it); the probe's two questions are the page's to call.
function(billiards_web_page target)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=4MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=1
    # SDL's audio calls back through dynCall, which Emscripten 3.1.6 leaves out unless asked (from
    # a file: a '$' does not survive CMake's link line).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/js-library-functions.txt"
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','addRunDependency','removeRunDependency']"
    "-sEXPORTED_FUNCTIONS=['_main','_billiards_screen_texts','_billiards_button_at']")
  file(WRITE "${CMAKE_BINARY_DIR}/js-library-functions.txt" "$dynCall\n")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  foreach(file index.html page.js page.css)
    configure_file("${CMAKE_SOURCE_DIR}/web/page/${file}" "${CMAKE_BINARY_DIR}/${file}" COPYONLY)
  endforeach()
endfunction()
