# Writes the page's service worker (sw.js) from its template: the list of every file in the page
# folder with the SHA-256 of its content, and a version that is a hash of that list, so any changed
# file makes a new worker and a new cache. The precompressed copies (.br, .gz) are the same content
# sent smaller: they are neither listed nor hashed.
#
#   cmake -DPAGE_DIR=DIR -DTEMPLATE=sw.js.in -P page_version.cmake
foreach(var PAGE_DIR TEMPLATE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "page_version.cmake needs -D${var}=...")
    endif()
endforeach()
file(GLOB_RECURSE _files RELATIVE "${PAGE_DIR}" "${PAGE_DIR}/*")
list(REMOVE_ITEM _files sw.js)
list(FILTER _files EXCLUDE REGEX "\\.(br|gz)$")
list(SORT _files)
set(_listing "")
file(SHA256 "${PAGE_DIR}/index.html" _hash)
set(_quoted "['./', '${_hash}']")
foreach(file IN LISTS _files)
    file(SHA256 "${PAGE_DIR}/${file}" _hash)
    string(APPEND _listing "${file} ${_hash}\n")
    string(APPEND _quoted ",\n  ['${file}', '${_hash}']")
endforeach()
string(SHA256 _version "${_listing}")
string(SUBSTRING "${_version}" 0 16 PAGE_VERSION)
set(PAGE_FILES "${_quoted}")
configure_file("${TEMPLATE}" "${PAGE_DIR}/sw.js" @ONLY)
