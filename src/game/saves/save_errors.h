#pragma once
#include <stdexcept>

namespace rumpus::saves {

// The bytes or the document of a save do not have the stored form.
class SaveFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file operation of the save store failed.
class SaveIoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The save key material is missing or malformed.
class SaveKeyError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace rumpus::saves
