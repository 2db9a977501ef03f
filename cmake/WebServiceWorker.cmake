# cmake -DDIR=... -DTEMPLATE=sw.js -DFILES="a;b" -P WebServiceWorker.cmake
# Writes DIR/sw.js from TEMPLATE: @FILES@ becomes the list of files to cache, @VERSION@ a hash of
# their contents.
set(_hashes "")
set(_list "")
foreach(f IN LISTS FILES)
  file(SHA256 "${DIR}/${f}" h)
  string(APPEND _hashes "${h}")
  string(APPEND _list "  './${f}',\n")
endforeach()
string(SHA256 VERSION "${_hashes}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)
set(FILES "${_list}")
configure_file("${TEMPLATE}" "${DIR}/sw.js" @ONLY)
