# The libraries of the web build (FP_PLATFORM web, under emscripten). SDL2 builds through its own
# CMakeLists.txt; SDL2_image, SDL2_ttf, SDL2_mixer, FreeType, SQLite and pugixml build from the
# source lists here, as box2d does, with their warnings off. The header-only libraries (glm,
# nlohmann/json, spdlog with fmt, stb) come from the host's Debian packages: only their headers
# are used, through a folder that shows those and nothing else of /usr/include.
set(TP ${CMAKE_SOURCE_DIR}/third_party)

# The game throws and catches (a window that cannot open, a broken file): exceptions stay on.
# The toolchain's libc++ keeps its coroutines in std::experimental: web/compat maps them.
add_compile_options(-fexceptions $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)

# --- header-only, from the host ------------------------------------------------------------------
set(FP_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${FP_HOST_HEADERS}/flat)
foreach(dir glm nlohmann spdlog fmt stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "web build: /usr/include/${dir} is missing (scripts/deps.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${FP_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()
file(GLOB stb_headers /usr/include/stb/*.h)
foreach(h ${stb_headers})
  get_filename_component(name ${h} NAME)
  file(CREATE_LINK ${h} ${FP_HOST_HEADERS}/flat/${name} SYMBOLIC)
endforeach()

add_library(fp_host_headers INTERFACE)
target_include_directories(fp_host_headers SYSTEM INTERFACE ${FP_HOST_HEADERS})
add_library(glm::glm ALIAS fp_host_headers)
add_library(nlohmann_json::nlohmann_json ALIAS fp_host_headers)
add_library(fp_spdlog INTERFACE)
target_link_libraries(fp_spdlog INTERFACE fp_host_headers)
target_compile_definitions(fp_spdlog INTERFACE SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
add_library(spdlog::spdlog ALIAS fp_spdlog)
add_library(fp_stb STATIC ${TP}/web/stb_image.c)
target_include_directories(fp_stb SYSTEM PUBLIC ${FP_HOST_HEADERS}/flat)
target_compile_options(fp_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS fp_stb)
# OpenGL ES 3.0 is WebGL 2 in the sysroot: the linker flags are the executable's.
add_library(fp_gles INTERFACE)
add_library(PkgConfig::GLES ALIAS fp_gles)
add_library(fp_no_threads INTERFACE)
add_library(Threads::Threads ALIAS fp_no_threads)

# --- SDL2 ----------------------------------------------------------------------------------------
set(SDL_SHARED OFF CACHE BOOL "" FORCE)
set(SDL_STATIC ON CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
set(SDL2_DISABLE_INSTALL ON CACHE BOOL "" FORCE)
set(SDL2_DISABLE_SDL2MAIN ON CACHE BOOL "" FORCE)
# Not SYSTEM: its headers must come before the sysroot's own (older) SDL headers.
add_subdirectory(${TP}/sdl2 ${CMAKE_BINARY_DIR}/third_party/sdl2 EXCLUDE_FROM_ALL)

# --- SDL2_image: PNG and JPEG through its built-in stb_image, SVG through nanosvg -----------------
file(GLOB img_sources ${TP}/sdl2_image/IMG*.c)
list(FILTER img_sources EXCLUDE REGEX "IMG_WIC\\.c$")
add_library(SDL2_image STATIC ${img_sources})
target_include_directories(SDL2_image SYSTEM PUBLIC ${TP}/sdl2_image)
target_compile_definitions(SDL2_image PRIVATE LOAD_PNG LOAD_JPG LOAD_SVG LOAD_BMP USE_STBIMAGE)
target_link_libraries(SDL2_image PUBLIC SDL2::SDL2)
target_compile_options(SDL2_image PRIVATE -w)
add_library(SDL2_image::SDL2_image ALIAS SDL2_image)

# --- FreeType and SDL2_ttf ---------------------------------------------------------------------
set(ft ${TP}/freetype/src)
add_library(freetype STATIC
  ${ft}/base/ftsystem.c ${ft}/base/ftinit.c ${ft}/base/ftdebug.c ${ft}/base/ftbase.c
  ${ft}/base/ftbbox.c ${ft}/base/ftbitmap.c ${ft}/base/ftglyph.c ${ft}/base/ftstroke.c
  ${ft}/base/ftsynth.c ${ft}/base/ftmm.c
  ${ft}/autofit/autofit.c ${ft}/truetype/truetype.c ${ft}/sfnt/sfnt.c ${ft}/psnames/psnames.c
  ${ft}/smooth/smooth.c ${ft}/gzip/ftgzip.c)
target_include_directories(freetype SYSTEM PUBLIC ${TP}/freetype/include)
target_compile_definitions(freetype PRIVATE FT2_BUILD_LIBRARY "FT_CONFIG_MODULES_H=\"${TP}/web/ftmodule.h\"")
target_compile_options(freetype PRIVATE -w)

add_library(SDL2_ttf STATIC ${TP}/sdl2_ttf/SDL_ttf.c)
target_include_directories(SDL2_ttf SYSTEM PUBLIC ${TP}/sdl2_ttf)
target_compile_definitions(SDL2_ttf PRIVATE TTF_USE_HARFBUZZ=0)
target_link_libraries(SDL2_ttf PUBLIC SDL2::SDL2 PRIVATE freetype)
target_compile_options(SDL2_ttf PRIVATE -w)
add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf)

# --- SDL2_mixer: WAV and (through its built-in stb_vorbis) OGG -----------------------------------
set(mx ${TP}/sdl2_mixer/src)
add_library(SDL2_mixer STATIC
  ${mx}/mixer.c ${mx}/music.c ${mx}/utils.c ${mx}/effect_position.c ${mx}/effect_stereoreverse.c
  ${mx}/effects_internal.c ${mx}/codecs/load_aiff.c ${mx}/codecs/load_voc.c ${mx}/codecs/mp3utils.c
  ${mx}/codecs/music_wav.c ${mx}/codecs/music_ogg.c ${mx}/codecs/music_ogg_stb.c)
target_include_directories(SDL2_mixer SYSTEM PUBLIC ${TP}/sdl2_mixer/include)
target_include_directories(SDL2_mixer PRIVATE ${mx} ${mx}/codecs)
target_compile_definitions(SDL2_mixer PRIVATE MUSIC_WAV MUSIC_OGG OGG_USE_STB)
target_link_libraries(SDL2_mixer PUBLIC SDL2::SDL2)
target_compile_options(SDL2_mixer PRIVATE -w)
add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer)

# --- SQLite: one thread; WAL keeps its index in memory (exclusive locking: one tab, no shared
# memory in the browser) and is folded back into the file often, as each sync copies whole files.
add_library(sqlite3 STATIC ${TP}/sqlite/sqlite3.c)
target_include_directories(sqlite3 SYSTEM PUBLIC ${TP}/sqlite)
target_compile_definitions(sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DEFAULT_LOCKING_MODE=1 SQLITE_DEFAULT_WAL_AUTOCHECKPOINT=16 SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS sqlite3)

# --- pugixml -------------------------------------------------------------------------------------
add_library(pugixml STATIC ${TP}/pugixml/src/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${TP}/pugixml/src)
target_compile_options(pugixml PRIVATE -w)
add_library(pugixml::pugixml ALIAS pugixml)
