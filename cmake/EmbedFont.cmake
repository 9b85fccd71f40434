# Embeds the UI's TrueType fonts in the binary, so the game never depends on where a system keeps
# its fonts. Included from the top CMakeLists.txt, it defines billiards_embed_fonts(); run with
# `cmake -P` by the build, it writes one font's bytes as a C++ array.
#
# Script mode inputs: FONT_FILE (the .ttf), OUTPUT (the .cpp to write), FUNCTION (the name of the
# accessor declared in src/platform/ui/text/EmbeddedFonts.h).

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${FONT_FILE}" hex HEX)
  string(LENGTH "${hex}" digits)
  if(digits EQUAL 0)
    message(FATAL_ERROR "embedding fonts: ${FONT_FILE} is empty")
  endif()
  math(EXPR bytes "${digits} / 2")
  # Rows of 32 bytes keep the file readable by editors and diff tools.
  string(REPEAT "." 64 row)
  string(REGEX REPLACE "(${row})" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
  get_filename_component(font_name "${FONT_FILE}" NAME)
  file(WRITE "${OUTPUT}.tmp"
    "// Made by cmake/EmbedFont.cmake from ${font_name} (${bytes} bytes) at build time.\n"
    "#include \"platform/ui/text/EmbeddedFonts.h\"\n\n"
    "namespace platform::embedded_fonts {\n\n"
    "namespace {\n"
    "const unsigned char kBytes[] = {\n${body}\n};\n"
    "}  // namespace\n\n"
    "std::span<const unsigned char> ${FUNCTION}() {\n"
    "    return kBytes;\n"
    "}\n\n"
    "}  // namespace platform::embedded_fonts\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

set(BILLIARDS_FONT_DIR "/usr/share/fonts/truetype/dejavu"
    CACHE PATH "Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf (fonts-dejavu-core)")

# Adds the generated sources of DejaVu Sans and DejaVu Sans Bold to `target`.
function(billiards_embed_fonts target)
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  set(out_dir "${CMAKE_BINARY_DIR}/generated/fonts")
  file(MAKE_DIRECTORY "${out_dir}")
  foreach(pair "DejaVuSans.ttf:dejaVuSans" "DejaVuSans-Bold.ttf:dejaVuSansBold")
    string(REPLACE ":" ";" parts "${pair}")
    list(GET parts 0 file_name)
    list(GET parts 1 function_name)
    set(font "${BILLIARDS_FONT_DIR}/${file_name}")
    if(NOT EXISTS "${font}")
      message(FATAL_ERROR "${font} not found: install fonts-dejavu-core or set BILLIARDS_FONT_DIR")
    endif()
    set(output "${out_dir}/${function_name}.cpp")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND "${CMAKE_COMMAND}" "-DFONT_FILE=${font}" "-DOUTPUT=${output}"
              "-DFUNCTION=${function_name}" -P "${script}"
      DEPENDS "${font}" "${script}"
      COMMENT "Embedding ${file_name}"
      VERBATIM)
    target_sources(${target} PRIVATE "${output}")
  endforeach()
endfunction()
