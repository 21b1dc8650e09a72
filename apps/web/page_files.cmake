# Completes the page folder after the link: the music and the late effects beside the page
# (fetched after the first frame, so they are not in the preloaded package), the web app manifest,
# the icons rendered from the game's own art, and the service worker over all of it.
#
#   cmake -DPAGE_DIR=DIR -DMUSIC_DIR=DIR -DSOUNDS_DIR=DIR "-DLATE_EFFECTS=a;b"
#         -DWEB_DIR=apps/web -DART_DIR=assets/images -DRSVG_CONVERT=rsvg-convert -DWORK_DIR=DIR
#         -P page_files.cmake
foreach(var PAGE_DIR MUSIC_DIR SOUNDS_DIR LATE_EFFECTS WEB_DIR ART_DIR RSVG_CONVERT WORK_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "page_files.cmake needs -D${var}=...")
    endif()
endforeach()
file(REMOVE_RECURSE "${PAGE_DIR}/music" "${PAGE_DIR}/sounds" "${PAGE_DIR}/icons")
file(GLOB _music "${MUSIC_DIR}/*.mp3")
file(COPY ${_music} DESTINATION "${PAGE_DIR}/music")
list(TRANSFORM LATE_EFFECTS PREPEND "${SOUNDS_DIR}/")
list(TRANSFORM LATE_EFFECTS APPEND ".mp3")
file(COPY ${LATE_EFFECTS} DESTINATION "${PAGE_DIR}/sounds")
file(COPY "${WEB_DIR}/manifest.webmanifest" DESTINATION "${PAGE_DIR}")

# The icon's picture refers to the art by file name, and rsvg-convert reads referenced files only
# from the picture's own folder: both go into one work folder.
file(MAKE_DIRECTORY "${WORK_DIR}" "${PAGE_DIR}/icons")
file(COPY "${WEB_DIR}/icon.svg" "${ART_DIR}/item_jocker.svg" DESTINATION "${WORK_DIR}")
foreach(size 180 192 512)
    execute_process(
        COMMAND "${RSVG_CONVERT}" -w ${size} -h ${size} -o "${PAGE_DIR}/icons/icon-${size}.png"
            "${WORK_DIR}/icon.svg"
        RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "rsvg-convert could not render the ${size} pixel icon")
    endif()
endforeach()

set(TEMPLATE "${WEB_DIR}/sw.js.in")
include("${WEB_DIR}/page_version.cmake")
