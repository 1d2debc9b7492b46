# Packs the synthesized clips into the game's audio folder: a second or more
# of sound is encoded as Ogg Vorbis (a fixed stream serial keeps the build
# reproducible); shorter clips stay WAV, ready to play without decoding.
# cmake -DIN=DIR -DOUT=DIR -DOGGENC=PATH -P Pack.cmake
file(GLOB_RECURSE clips RELATIVE ${IN} ${IN}/*.wav)
foreach(clip IN LISTS clips)
  string(REGEX REPLACE "\\.wav$" "" stem ${clip})
  get_filename_component(folder ${OUT}/${clip} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(SIZE ${IN}/${clip} bytes)
  # 16-bit mono at 44.1 kHz: 88200 bytes a second, after a 44-byte header.
  if(bytes GREATER 88244)
    execute_process(COMMAND ${OGGENC} --quiet --quality 4 --serial 1 --output ${OUT}/${stem}.ogg ${IN}/${clip}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "oggenc could not encode ${clip}")
    endif()
    file(REMOVE ${OUT}/${stem}.wav)
  else()
    file(COPY_FILE ${IN}/${clip} ${OUT}/${clip} ONLY_IF_DIFFERENT)
    file(REMOVE ${OUT}/${stem}.ogg)
  endif()
endforeach()
