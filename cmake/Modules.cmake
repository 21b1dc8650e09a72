# Every folder of engine/ and game/ is a module: its .cpp files are globbed so that a new file
# needs no edit here. tandrelle_sources(VAR dir...) collects the sources of the listed folders.
function(tandrelle_sources out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
