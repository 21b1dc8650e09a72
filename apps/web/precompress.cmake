# Writes the precompressed copies of the page's text and program files beside them (FILE.br by
# brotli, FILE.gz by gzip), which static hosts send with their Content-Encoding to a browser that
# takes it. The pictures and sounds are compressed already.
#
#   cmake -DPAGE_DIR=DIR -DBROTLI=brotli -DGZIP=gzip -P precompress.cmake
foreach(var PAGE_DIR BROTLI GZIP)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "precompress.cmake needs -D${var}=...")
    endif()
endforeach()
file(GLOB _files "${PAGE_DIR}/*.html" "${PAGE_DIR}/*.js" "${PAGE_DIR}/*.wasm" "${PAGE_DIR}/*.data"
    "${PAGE_DIR}/*.webmanifest")
foreach(file IN LISTS _files)
    execute_process(COMMAND "${BROTLI}" --force --keep --best "${file}" RESULT_VARIABLE _brotli)
    execute_process(COMMAND "${GZIP}" --force --keep --best --no-name "${file}" RESULT_VARIABLE _gzip)
    if(NOT _brotli EQUAL 0 OR NOT _gzip EQUAL 0)
        message(FATAL_ERROR "could not precompress ${file}")
    endif()
endforeach()
