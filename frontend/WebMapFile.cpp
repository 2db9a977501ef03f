// The browser's C library (emscripten's musl) finds a language's catalogue by the name of the
// messages locale and reads it through musl's own file mapping, __map_file. Emscripten leaves
// that one out and links a stand-in that fails with -1, which musl's gettext takes for a mapped
// file and reads out of bounds. This is the mapping musl expects in its place: the whole file,
// read-only, for the life of the program (gettext never lets a catalogue go); null when the
// file cannot be read. Web build only.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

extern "C" const unsigned char* __map_file(const char* path, std::size_t* size) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return nullptr;
  unsigned char* data = nullptr;
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0 && (length = std::ftell(file)) > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
    data = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(length)));
    if (data && std::fread(data, 1, static_cast<std::size_t>(length), file) != static_cast<std::size_t>(length)) {
      std::free(data);
      data = nullptr;
    }
  }
  std::fclose(file);
  if (data) *size = static_cast<std::size_t>(length);
  return data;
}
