# Makes the web page's copies of a native build's assets, in the sizes a browser needs: pictures
# as lossy WebP (the page has the browser decode them), sound effects and music as VBR MP3, the
# font cut to the letters the game can show; the levels as they are.
#
#   cmake -DASSETS=DIR -DOUT=DIR -DCWEBP=cwebp -DLAME=lame -DPYFTSUBSET=pyftsubset
#         -P web_assets.cmake
foreach(var ASSETS OUT CWEBP LAME PYFTSUBSET)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "web_assets.cmake needs -D${var}=...")
    endif()
endforeach()

# Runs the tool unless the copy is newer than its source and than this script's settings.
function(convert source target)
    if(EXISTS "${target}" AND NOT "${source}" IS_NEWER_THAN "${target}"
       AND NOT "${CMAKE_CURRENT_FUNCTION_LIST_FILE}" IS_NEWER_THAN "${target}")
        return()
    endif()
    get_filename_component(_dir "${target}" DIRECTORY)
    file(MAKE_DIRECTORY "${_dir}")
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE _result OUTPUT_QUIET)
    if(NOT _result EQUAL 0)
        file(REMOVE "${target}")
        message(FATAL_ERROR "could not make ${target} from ${source}")
    endif()
endfunction()

# At this quality the art's flat colours and soft edges look as they do in the PNG, at a quarter of
# its size; the alpha channel is kept lossless, as outlines show every step of it.
file(GLOB _pictures "${ASSETS}/images/*.png")
foreach(source IN LISTS _pictures)
    get_filename_component(_name "${source}" NAME_WE)
    set(_target "${OUT}/images/${_name}.webp")
    convert("${source}" "${_target}"
        "${CWEBP}" -quiet -q 80 -alpha_q 100 -m 6 -sharp_yuv "${source}" -o "${_target}")
endforeach()

# VBR quality 4: short synthesised effects and mono music that sound as the originals do.
file(GLOB _effects "${ASSETS}/sounds/*.wav")
foreach(source IN LISTS _effects)
    get_filename_component(_name "${source}" NAME_WE)
    set(_target "${OUT}/sounds/${_name}.mp3")
    convert("${source}" "${_target}" "${LAME}" --quiet -V 4 "${source}" "${_target}")
endforeach()
file(GLOB _music "${ASSETS}/music/*.mp3")
foreach(source IN LISTS _music)
    get_filename_component(_name "${source}" NAME)
    set(_target "${OUT}/music/${_name}")
    convert("${source}" "${_target}" "${LAME}" --quiet --mp3input -V 4 "${source}" "${_target}")
endforeach()

# Latin letters with their accents, the usual punctuation and symbols: what the game's texts and a
# player's name can hold. A letter outside the cut shows as the font's blank box.
set(_letters "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030,U+2039-203A,U+20AC,U+2122,U+2212")
convert("${ASSETS}/fonts/arial.ttf" "${OUT}/fonts/arial.ttf"
    "${PYFTSUBSET}" "${ASSETS}/fonts/arial.ttf" "--unicodes=${_letters}" --layout-features=*
    --legacy-kern --no-hinting --notdef-outline "--output-file=${OUT}/fonts/arial.ttf")
file(COPY "${ASSETS}/fonts/LICENSE.txt" DESTINATION "${OUT}/fonts")
file(COPY "${ASSETS}/default.zvt" "${ASSETS}/default.stars" DESTINATION "${OUT}")
