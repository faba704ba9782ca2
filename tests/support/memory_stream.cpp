/*
 * Lets open_memstream grow a heap buffer behind the stream, which the destructor frees only after
 * closing it.
 */
#include "memory_stream.h"

#include <cstdlib>
#include <stdexcept>

namespace qorv::support {

MemoryStream::MemoryStream() : file_(open_memstream(&buffer_, &size_)) {
  if (file_ == nullptr) throw std::runtime_error("open_memstream failed");
}

MemoryStream::~MemoryStream() {
  std::fclose(file_);
  std::free(buffer_);
}

std::string MemoryStream::text() {
  // buffer_ and size_ are only up to date after a flush or close.
  std::fflush(file_);
  return {buffer_, size_};
}

}  // namespace qorv::support
