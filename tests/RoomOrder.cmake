# Checks that the rooms of src/ reach only rooms below them (src/README.md): no include points
# up, and no file calls a method of the form that a room above it defines. Run with
# cmake -DSOURCE_DIR=<top of the checkout> -P RoomOrder.cmake; fails naming each include and
# each call that points up.
set(rooms platform catalogue/engine lang form energy catalogue intake diary recipes undo app)
set(form_header "form/Brindavo_main_unit.h")
set(form_class "TBrindavoMainForm")

function(room_of path out)
    set(found "")
    foreach(room IN LISTS rooms)
        string(LENGTH "${room}/" length)
        string(SUBSTRING "${path}" 0 ${length} start)
        if(start STREQUAL "${room}/")
            set(found ${room}) # the longest match wins: catalogue/engine before catalogue
            if(room STREQUAL "catalogue/engine")
                break()
            endif()
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(level_of path out)
    room_of("${path}" room)
    list(FIND rooms "${room}" level)
    set(${out} ${level} PARENT_SCOPE)
endfunction()

# A file's text without its comments, so that a method named in a comment is no call.
function(code_of path out)
    file(READ "${SOURCE_DIR}/src/${path}" text)
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
list(SORT sources)

set(upward "")
set(form_users "")
foreach(source IN LISTS sources)
    level_of("${source}" from_level)
    file(STRINGS "${SOURCE_DIR}/src/${source}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
        if(included STREQUAL form_header)
            list(APPEND form_users "${source}")
        endif()
        if(NOT included MATCHES "/")
            continue() # beside the file, in its own room
        endif()
        level_of("${included}" to_level)
        if(to_level GREATER from_level)
            string(APPEND upward "\n  ${source} includes ${included}")
        endif()
    endforeach()
endforeach()

# Where each of the form's methods is defined: a line that begins with its definition, as
# "void TBrindavoMainForm::name(" does; "&TBrindavoMainForm::name" within a line is a use.
foreach(source IN LISTS form_users)
    level_of("${source}" level)
    file(STRINGS "${SOURCE_DIR}/src/${source}" heads REGEX "^[A-Za-z].*[ *&]${form_class}::[A-Za-z_][A-Za-z0-9_]*\\(")
    foreach(head IN LISTS heads)
        string(REGEX MATCH "${form_class}::([A-Za-z_][A-Za-z0-9_]*)\\(" found "${head}")
        set(name "${CMAKE_MATCH_1}")
        if(head MATCHES "&${form_class}::${name}" OR name STREQUAL form_class)
            continue()
        endif()
        if(NOT DEFINED defined_in_${name})
            set(defined_in_${name} "${source}")
            set(level_of_${name} ${level})
        endif()
    endforeach()
endforeach()

# Only a file that includes the form's header can call the form: a name it uses that the
# form defines higher up is a call up the rooms.
set(checked 0)
foreach(source IN LISTS form_users)
    level_of("${source}" from_level)
    code_of("${source}" code)
    string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_:]*[ ]*\\(|&${form_class}::[A-Za-z_][A-Za-z0-9_]*" uses "${code}")
    list(REMOVE_DUPLICATES uses)
    foreach(use IN LISTS uses)
        string(REGEX REPLACE "[ ]*\\($" "" name "${use}")
        string(REGEX REPLACE "^&?${form_class}::" "" name "${name}")
        if(name MATCHES ":" OR NOT DEFINED level_of_${name})
            continue() # another class's or namespace's, or no method of the form
        endif()
        math(EXPR checked "${checked} + 1")
        if(level_of_${name} GREATER from_level)
            string(APPEND upward "\n  ${source} calls ${name} (${defined_in_${name}})")
        endif()
    endforeach()
endforeach()

if(upward)
    message(FATAL_ERROR "Includes and calls that point up the rooms of src/:${upward}")
endif()
list(LENGTH sources count)
list(LENGTH form_users users)
message(STATUS "${count} files of src/, every include pointing down; "
               "${checked} uses of the form's methods in ${users} files, every one down or level")
