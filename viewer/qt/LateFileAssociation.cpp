/*
 * Runs EnsureFileAssociation on a thread started in the constructor, with the arguments moved into
 * its lambda; any exception is swallowed. The destructor joins, so whoever destroys the object
 * waits for the registration to finish.
 */
#include "viewer/qt/LateFileAssociation.h"

#include "platform/FileTypeRegistration.h"

namespace tolv {

LateFileAssociation::LateFileAssociation(std::string extension, std::string classId,
                                         std::string programPath)
    : worker_([extension = std::move(extension), classId = std::move(classId),
               programPath = std::move(programPath)] {
        try {
          EnsureFileAssociation(extension, classId, programPath);
        } catch (...) {
          // A type left unclaimed is claimed at a later start.
        }
      }) {}

LateFileAssociation::~LateFileAssociation() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace tolv
