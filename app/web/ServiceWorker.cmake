# Writes DIR/sw.js from TEMPLATE: the service worker caching FILES (the
# page's files, in DIR) under a name that is the hash of their contents.
#   cmake -DDIR=... -DTEMPLATE=... -DFILES=index.html,index.js,... -P ServiceWorker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 "${DIR}/${file}" hash)
  string(APPEND hashes "${file}:${hash}\n")
  list(APPEND quoted "\"${file}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 VERSION)
list(JOIN quoted ", " FILES)
configure_file("${TEMPLATE}" "${DIR}/sw.js" @ONLY)
