# cmake -DDIR=... -DTEMPLATE=sw.js -DFILES="a;b" -P WebServiceWorker.cmake
# Writes DIR/sw.js from TEMPLATE: @FILES@ becomes the list of files to cache, each with the
# SHA-256 of its content (the page itself as './', its address), @VERSION@ a hash of them all.
set(_hashes "")
set(_list "")
foreach(f IN LISTS FILES)
  file(SHA256 "${DIR}/${f}" h)
  string(APPEND _hashes "${h}")
  set(url "./${f}")
  if(f STREQUAL "index.html")
    set(url "./")
  endif()
  string(APPEND _list "  ['${url}', '${h}'],\n")
endforeach()
string(SHA256 VERSION "${_hashes}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)
set(FILES "${_list}")
configure_file("${TEMPLATE}" "${DIR}/sw.js" @ONLY)
