# Writes the page's service worker (sw.js) from its template: the list of every file in the page
# folder and a version that is a hash of their names and contents, so any changed file makes a new
# worker and a new cache.
#
#   cmake -DPAGE_DIR=DIR -DTEMPLATE=sw.js.in -P page_version.cmake
foreach(var PAGE_DIR TEMPLATE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "page_version.cmake needs -D${var}=...")
    endif()
endforeach()
file(GLOB_RECURSE _files RELATIVE "${PAGE_DIR}" "${PAGE_DIR}/*")
list(REMOVE_ITEM _files sw.js)
list(SORT _files)
set(_listing "")
set(_quoted "'./'")
foreach(file IN LISTS _files)
    file(SHA256 "${PAGE_DIR}/${file}" _hash)
    string(APPEND _listing "${file} ${_hash}\n")
    string(APPEND _quoted ", '${file}'")
endforeach()
string(SHA256 _version "${_listing}")
string(SUBSTRING "${_version}" 0 16 PAGE_VERSION)
set(PAGE_FILES "${_quoted}")
configure_file("${TEMPLATE}" "${PAGE_DIR}/sw.js" @ONLY)
