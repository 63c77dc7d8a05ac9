# The libraries of the browser build, under the names the desktop build finds them by.
# The C libraries (SDL2, SDL2_ttf with FreeType, SDL2_mixer, Bullet) come built for
# WebAssembly in SNACK_WEB_PREFIX (scripts/web.sh makes them from Debian's sources); the
# header-only ones are Debian's own, seen through a folder of links so that the compiler
# does not take the host's system headers with them.
set(SNACK_WEB_PREFIX "" CACHE PATH "Where the WebAssembly builds of SDL2, SDL2_ttf, SDL2_mixer and Bullet are")
if(NOT EXISTS "${SNACK_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries in '${SNACK_WEB_PREFIX}': build with scripts/web.sh")
endif()

set(header_links ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${header_links})
foreach(folder glm nlohmann spdlog fmt stb CLI)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "No /usr/include/${folder}: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${header_links}/${folder} SYMBOLIC)
endforeach()

function(snack_header_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${header_links})
  target_compile_definitions(${target} INTERFACE ${ARGN})
endfunction()
snack_header_library(glm::glm)
snack_header_library(nlohmann_json::nlohmann_json)
snack_header_library(spdlog::spdlog SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
set(CLI11_INCLUDE_DIR ${header_links} CACHE PATH "" FORCE)

function(snack_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${SNACK_WEB_PREFIX}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES "${SNACK_WEB_PREFIX}/include/SDL2")
  if(ARGN)
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
  endif()
endfunction()
snack_web_library(SDL2::SDL2 libSDL2.a)
snack_web_library(snack_freetype libfreetype.a)
snack_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 snack_freetype)
snack_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)

set(BULLET_INCLUDE_DIRS ${SNACK_WEB_PREFIX}/include/bullet)
set(BULLET_LIBRARIES ${SNACK_WEB_PREFIX}/lib/libBulletDynamics.a ${SNACK_WEB_PREFIX}/lib/libBulletCollision.a
    ${SNACK_WEB_PREFIX}/lib/libLinearMath.a)

# The game reports bad outside input by throwing, so the browser build catches exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
