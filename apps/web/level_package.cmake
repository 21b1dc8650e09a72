# Writes the page's level package: the files a level needs that the title does not (its effects),
# fetched as one file while the title shows. One line of JSON comes
# first, {"PATH": [offset, size], ...} with offsets from the end of that line, then the files.
#
#   cmake -DOUT=page/level.data -DROOT=DIR "-DFILES=sounds/bonus.mp3=/assets/sounds/bonus.wav;..."
#         -P level_package.cmake
foreach(var OUT ROOT FILES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "level_package.cmake needs -D${var}=...")
    endif()
endforeach()
set(_index "")
set(_parts "")
set(_offset 0)
foreach(entry IN LISTS FILES)
    string(REPLACE "=" ";" _pair "${entry}")
    list(GET _pair 0 _source)
    list(GET _pair 1 _path)
    file(SIZE "${ROOT}/${_source}" _size)
    if(_index)
        string(APPEND _index ", ")
    endif()
    string(APPEND _index "\"${_path}\": [${_offset}, ${_size}]")
    math(EXPR _offset "${_offset} + ${_size}")
    list(APPEND _parts "${ROOT}/${_source}")
endforeach()
set(_head "${OUT}.index")
file(WRITE "${_head}" "{${_index}}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat "${_head}" ${_parts} OUTPUT_FILE "${OUT}"
    RESULT_VARIABLE _result)
file(REMOVE "${_head}")
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "could not write the level package ${OUT}")
endif()
