#pragma once
// Opens a URI with the platform (the front end plugs in SDL_OpenURL; never a shell). Headless,
// or where no opener is set, the request is recorded and logged. A store link (market://) needs
// a store application, which phones have and desktops do not: there the desktop's opener would
// report success and open nothing, so callers ask `storeApp` first.
#include <functional>
#include <string>

namespace ss {

class UriOpener {
 public:
  /// Returns false when the platform cannot open it.
  std::function<bool(const std::string& uri)> open;
  /// The platform hands market:// links to a store application.
  bool storeApp = false;

  bool Open(const std::string& uri) {
    lastUri = uri;
    ++count;
    return open ? open(uri) : false;
  }
  std::string lastUri;
  int count = 0;
};

}  // namespace ss
