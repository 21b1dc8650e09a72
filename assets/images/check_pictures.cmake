# Checks the recompressed pictures: every one holds exactly the pixels rsvg-convert rendered, and
# recompressing a few of them again gives the same bytes as the build.
#
#   cmake -DRENDERED=DIR -DPICTURES=DIR -DZOPFLIPNG=zopflipng -DCONVERT=convert -DWORK=DIR
#         -P check_pictures.cmake
foreach(var RENDERED PICTURES ZOPFLIPNG CONVERT WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "check_pictures.cmake needs -D${var}=...")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB rendered RELATIVE ${RENDERED} ${RENDERED}/*.png)
if(NOT rendered)
    message(FATAL_ERROR "no rendered pictures in ${RENDERED}")
endif()

function(pixels picture out)
    execute_process(COMMAND ${CONVERT} ${picture} -depth 8 rgba:${out} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot decode ${picture}")
    endif()
endfunction()

foreach(name IN LISTS rendered)
    pixels(${RENDERED}/${name} ${WORK}/rendered.rgba)
    pixels(${PICTURES}/${name} ${WORK}/picture.rgba)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/rendered.rgba
                            ${WORK}/picture.rgba RESULT_VARIABLE differ)
    if(differ)
        message(FATAL_ERROR "images/${name} does not hold the pixels rendered from its SVG")
    endif()
endforeach()

# A small picture with transparency, the title's logo and a full-screen backdrop.
foreach(name item1.png logo.png bg0.png)
    execute_process(COMMAND ${ZOPFLIPNG} -y ${RENDERED}/${name} ${WORK}/${name}
                    OUTPUT_QUIET RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "zopflipng could not recompress ${name}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${PICTURES}/${name}
                    RESULT_VARIABLE differ)
    if(differ)
        message(FATAL_ERROR "images/${name} differs when recompressed again")
    endif()
endforeach()
