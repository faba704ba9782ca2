/*
 * Makes the float32 array a fill writes to, or checks the caller's own and returns that same
 * object, so that the values land in the caller's memory.
 */
#include "float_output.h"

#include <algorithm>
#include <vector>

namespace qorv::python {

py::array float_output(const py::object& size, const py::object& out) {
  const auto shape = shape_of(size, sizeof(Real));
  // With size None as well, this would be a zero-dimensional array of one element.
  if (out.is_none()) return py::array_t<Real>(shape.value_or(std::vector<py::ssize_t>{}));
  if (!py::isinstance<py::array>(out)) throw py::type_error("out must be a numpy.ndarray");
  const auto array = py::reinterpret_borrow<py::array>(out);
  // Equal, not identical: a dtype with metadata is still float32. numpy's == on two dtypes is
  // that equivalence.
  if (!array.dtype().equal(py::dtype::of<Real>())) {
    throw py::type_error("out must have dtype float32 in the machine's byte order, not " +
                         str_of(array.dtype().attr("str")));
  }
  if (!(array.flags() & py::array::c_style)) throw py::value_error("out must be C-contiguous");
  if (!array.writeable()) throw py::value_error("out must be writeable");
  // The numbers of dimensions are compared too: size (6,) is refused for an out of shape (2, 3),
  // though both hold six values.
  if (shape &&
      !std::equal(shape->begin(), shape->end(), array.shape(), array.shape() + array.ndim()))
    throw py::value_error("size must be the shape of out");
  return array;
}

}  // namespace qorv::python
