! The Fortran module qorv, over the C interface <qorv/qorv.h>: RAN1, RAN2, RAN3 and FMOMENT in
! Fortran's own calling form, and the engines Ran1, Ran2 and Ran3 as derived types that own their
! state and free it when they go.
!
! A condition ends the program with its line on standard error, as a Fortran statement's error
! does, unless the call asked for a status with stat=: stat is then QORV_OK or the condition.
module qorv
  use, intrinsic :: iso_c_binding, only: c_char, c_float, c_int, c_int32_t, c_int64_t, &
                                         c_intptr_t, c_loc, c_null_char, c_null_ptr, c_ptr, &
                                         c_associated, c_size_t, c_f_pointer
  use, intrinsic :: iso_fortran_env, only: int32, int64, real32
  implicit none
  private

  public :: ran1, ran2, ran3, fmoment
  public :: engine, ran1_engine, ran2_engine, ran3_engine
  public :: status_name

  ! The statuses of <qorv/qorv.h>.
  integer, parameter, public :: QORV_OK = 0, QORV_FIXED_OVERFLOW = 1, QORV_SUBSCRIPT_RANGE = 2, &
                                QORV_BAD_STATE = 3, QORV_SHORT_BUFFER = 4, QORV_NO_MEMORY = 5, &
                                QORV_BAD_ARGUMENT = 6
  ! A buffer this long holds any engine's state line and its null.
  integer, parameter :: state_line_max = 4096

  !> What the three engines have in common, for code written once for any of them.
  type, abstract :: engine
    private
    type(c_ptr) :: handle = c_null_ptr
  contains
    !> Restarts the engine as if newly made from seed.
    procedure(seed_binding), deferred :: seed
    !> The next deviate.
    procedure(next_binding), deferred :: next
    !> Fills an array of any rank with the next deviates, in array element order.
    procedure(fill_binding), deferred :: fill
    procedure(discard_binding), deferred, private :: discard64
    procedure, private :: discard32
    !> Leaves the engine as n draws would, n of kind int32 or int64.
    generic :: discard => discard32, discard64
    !> The engine's whole state as one line.
    procedure(state_binding), deferred :: state
    !> Sets the engine to a saved line's state.
    procedure(restore_binding), deferred :: restore
  end type

  ! The engines: one handle each, made on first use from the default seed 1 unless seeded first.
  ! Assignment copies the state; the copy goes its own way.
  type, extends(engine) :: ran1_engine
  contains
    procedure :: seed => ran1_seed
    procedure :: next => ran1_next
    procedure :: fill => ran1_fill
    procedure, private :: discard64 => ran1_discard
    procedure :: state => ran1_state
    procedure :: restore => ran1_restore
    procedure, private :: ran1_assign
    generic :: assignment(=) => ran1_assign
    final :: ran1_final
  end type

  type, extends(engine) :: ran2_engine
  contains
    procedure :: seed => ran2_seed
    procedure :: next => ran2_next
    procedure :: next_integer => ran2_next_integer
    procedure :: fill => ran2_fill
    procedure, private :: discard64 => ran2_discard
    procedure :: state => ran2_state
    procedure :: restore => ran2_restore
    procedure, private :: ran2_assign
    generic :: assignment(=) => ran2_assign
    final :: ran2_final
  end type

  type, extends(engine) :: ran3_engine
  contains
    procedure :: seed => ran3_seed
    procedure :: next => ran3_next
    procedure :: next_integer => ran3_next_integer
    procedure :: fill => ran3_fill
    procedure, private :: discard64 => ran3_discard
    procedure :: state => ran3_state
    procedure :: restore => ran3_restore
    procedure, private :: ran3_assign
    generic :: assignment(=) => ran3_assign
    final :: ran3_final
  end type

  abstract interface
    subroutine seed_binding(self, seed, stat)
      import :: engine, int32
      class(engine), intent(inout) :: self
      integer(int32), intent(in) :: seed
      integer, intent(out), optional :: stat
    end subroutine
    function next_binding(self) result(deviate)
      import :: engine, real32
      class(engine), intent(inout) :: self
      real(real32) :: deviate
    end function
    subroutine fill_binding(self, x)
      import :: engine, real32
      class(engine), intent(inout) :: self
      real(real32), intent(out), target, contiguous :: x(..)
    end subroutine
    subroutine discard_binding(self, n, stat)
      import :: engine, int64
      class(engine), intent(inout) :: self
      integer(int64), intent(in) :: n
      integer, intent(out), optional :: stat
    end subroutine
    function state_binding(self) result(line)
      import :: engine
      class(engine), intent(inout) :: self
      character(len=:), allocatable :: line
    end function
    subroutine restore_binding(self, line, stat)
      import :: engine
      class(engine), intent(inout) :: self
      character(len=*), intent(in) :: line
      integer, intent(out), optional :: stat
    end subroutine
  end interface

  interface
    function c_status_name(status) bind(C, name="qorv_status_name")
      import :: c_int, c_ptr
      integer(c_int), value :: status
      type(c_ptr) :: c_status_name
    end function
    function c_last_message() bind(C, name="qorv_last_message")
      import :: c_ptr
      type(c_ptr) :: c_last_message
    end function
    subroutine c_default_condition_handler(condition, message) &
        bind(C, name="qorv_default_condition_handler")
      import :: c_int, c_ptr
      integer(c_int), value :: condition
      type(c_ptr), value :: message
    end subroutine

    function c_ran1(seed) bind(C, name="qorv_ran1")
      import :: c_int32_t, c_float
      integer(c_int32_t), intent(inout) :: seed
      real(c_float) :: c_ran1
    end function
    function c_ran2(seed) bind(C, name="qorv_ran2")
      import :: c_int32_t, c_float
      integer(c_int32_t), intent(inout) :: seed
      real(c_float) :: c_ran2
    end function
    function c_ran3(seed) bind(C, name="qorv_ran3")
      import :: c_int32_t, c_float
      integer(c_int32_t), intent(inout) :: seed
      real(c_float) :: c_ran3
    end function
    function c_ran1_status(seed, result) bind(C, name="qorv_ran1_status")
      import :: c_int, c_int32_t, c_float
      integer(c_int32_t), intent(inout) :: seed
      real(c_float), intent(out) :: result
      integer(c_int) :: c_ran1_status
    end function
    function c_ran2_status(seed, result) bind(C, name="qorv_ran2_status")
      import :: c_int, c_int32_t, c_float
      integer(c_int32_t), intent(inout) :: seed
      real(c_float), intent(out) :: result
      integer(c_int) :: c_ran2_status
    end function
    function c_ran3_status(seed, result) bind(C, name="qorv_ran3_status")
      import :: c_int, c_int32_t, c_float
      integer(c_int32_t), intent(inout) :: seed
      real(c_float), intent(out) :: result
      integer(c_int) :: c_ran3_status
    end function
    subroutine c_fmoment(data, lower, extent, stride, ave, adev, sdev, var, skew, curt) &
        bind(C, name="qorv_fmoment")
      import :: c_ptr, c_int32_t, c_float
      type(c_ptr), value :: data
      integer(c_int32_t), value :: lower, extent, stride
      real(c_float), intent(out) :: ave, adev, sdev, var, skew, curt
    end subroutine
    function c_fmoment_status(data, lower, extent, stride, ave, adev, sdev, var, skew, curt) &
        bind(C, name="qorv_fmoment_status")
      import :: c_int, c_ptr, c_int32_t, c_float
      type(c_ptr), value :: data
      integer(c_int32_t), value :: lower, extent, stride
      real(c_float), intent(out) :: ave, adev, sdev, var, skew, curt
      integer(c_int) :: c_fmoment_status
    end function

    ! Each engine's functions take and give its handle as an opaque pointer.
    function c_ran1_new(seed, engine) bind(C, name="qorv_ran1_new")
      import :: c_int, c_int32_t, c_ptr
      integer(c_int32_t), value :: seed
      type(c_ptr), intent(out) :: engine
      integer(c_int) :: c_ran1_new
    end function
    function c_ran2_new(seed, engine) bind(C, name="qorv_ran2_new")
      import :: c_int, c_int32_t, c_ptr
      integer(c_int32_t), value :: seed
      type(c_ptr), intent(out) :: engine
      integer(c_int) :: c_ran2_new
    end function
    function c_ran3_new(seed, engine) bind(C, name="qorv_ran3_new")
      import :: c_int, c_int32_t, c_ptr
      integer(c_int32_t), value :: seed
      type(c_ptr), intent(out) :: engine
      integer(c_int) :: c_ran3_new
    end function
    function c_ran1_copy(engine, copy) bind(C, name="qorv_ran1_copy")
      import :: c_int, c_ptr
      type(c_ptr), value :: engine
      type(c_ptr), intent(out) :: copy
      integer(c_int) :: c_ran1_copy
    end function
    function c_ran2_copy(engine, copy) bind(C, name="qorv_ran2_copy")
      import :: c_int, c_ptr
      type(c_ptr), value :: engine
      type(c_ptr), intent(out) :: copy
      integer(c_int) :: c_ran2_copy
    end function
    function c_ran3_copy(engine, copy) bind(C, name="qorv_ran3_copy")
      import :: c_int, c_ptr
      type(c_ptr), value :: engine
      type(c_ptr), intent(out) :: copy
      integer(c_int) :: c_ran3_copy
    end function
    subroutine c_ran1_free(engine) bind(C, name="qorv_ran1_free")
      import :: c_ptr
      type(c_ptr), value :: engine
    end subroutine
    subroutine c_ran2_free(engine) bind(C, name="qorv_ran2_free")
      import :: c_ptr
      type(c_ptr), value :: engine
    end subroutine
    subroutine c_ran3_free(engine) bind(C, name="qorv_ran3_free")
      import :: c_ptr
      type(c_ptr), value :: engine
    end subroutine
    function c_ran1_seed(engine, seed) bind(C, name="qorv_ran1_seed")
      import :: c_int, c_int32_t, c_ptr
      type(c_ptr), value :: engine
      integer(c_int32_t), value :: seed
      integer(c_int) :: c_ran1_seed
    end function
    function c_ran2_seed(engine, seed) bind(C, name="qorv_ran2_seed")
      import :: c_int, c_int32_t, c_ptr
      type(c_ptr), value :: engine
      integer(c_int32_t), value :: seed
      integer(c_int) :: c_ran2_seed
    end function
    function c_ran3_seed(engine, seed) bind(C, name="qorv_ran3_seed")
      import :: c_int, c_int32_t, c_ptr
      type(c_ptr), value :: engine
      integer(c_int32_t), value :: seed
      integer(c_int) :: c_ran3_seed
    end function
    function c_ran1_next(engine) bind(C, name="qorv_ran1_next")
      import :: c_float, c_ptr
      type(c_ptr), value :: engine
      real(c_float) :: c_ran1_next
    end function
    function c_ran2_next(engine) bind(C, name="qorv_ran2_next")
      import :: c_float, c_ptr
      type(c_ptr), value :: engine
      real(c_float) :: c_ran2_next
    end function
    function c_ran3_next(engine) bind(C, name="qorv_ran3_next")
      import :: c_float, c_ptr
      type(c_ptr), value :: engine
      real(c_float) :: c_ran3_next
    end function
    function c_ran2_next_integer(engine) bind(C, name="qorv_ran2_next_integer")
      import :: c_int32_t, c_ptr
      type(c_ptr), value :: engine
      integer(c_int32_t) :: c_ran2_next_integer
    end function
    function c_ran3_next_integer(engine) bind(C, name="qorv_ran3_next_integer")
      import :: c_int32_t, c_ptr
      type(c_ptr), value :: engine
      integer(c_int32_t) :: c_ran3_next_integer
    end function
    subroutine c_ran1_generate(engine, out, n) bind(C, name="qorv_ran1_generate")
      import :: c_ptr, c_size_t
      type(c_ptr), value :: engine, out
      integer(c_size_t), value :: n
    end subroutine
    subroutine c_ran2_generate(engine, out, n) bind(C, name="qorv_ran2_generate")
      import :: c_ptr, c_size_t
      type(c_ptr), value :: engine, out
      integer(c_size_t), value :: n
    end subroutine
    subroutine c_ran3_generate(engine, out, n) bind(C, name="qorv_ran3_generate")
      import :: c_ptr, c_size_t
      type(c_ptr), value :: engine, out
      integer(c_size_t), value :: n
    end subroutine
    ! n is a uint64_t in C: the callers pass only values from 0 to huge(0_int64).
    subroutine c_ran1_discard(engine, n) bind(C, name="qorv_ran1_discard")
      import :: c_ptr, c_int64_t
      type(c_ptr), value :: engine
      integer(c_int64_t), value :: n
    end subroutine
    subroutine c_ran2_discard(engine, n) bind(C, name="qorv_ran2_discard")
      import :: c_ptr, c_int64_t
      type(c_ptr), value :: engine
      integer(c_int64_t), value :: n
    end subroutine
    subroutine c_ran3_discard(engine, n) bind(C, name="qorv_ran3_discard")
      import :: c_ptr, c_int64_t
      type(c_ptr), value :: engine
      integer(c_int64_t), value :: n
    end subroutine
    function c_ran1_state(engine, buffer, size, length) bind(C, name="qorv_ran1_state")
      import :: c_int, c_ptr, c_char, c_size_t
      type(c_ptr), value :: engine
      character(kind=c_char), intent(out) :: buffer(*)
      integer(c_size_t), value :: size
      integer(c_size_t), intent(out) :: length
      integer(c_int) :: c_ran1_state
    end function
    function c_ran2_state(engine, buffer, size, length) bind(C, name="qorv_ran2_state")
      import :: c_int, c_ptr, c_char, c_size_t
      type(c_ptr), value :: engine
      character(kind=c_char), intent(out) :: buffer(*)
      integer(c_size_t), value :: size
      integer(c_size_t), intent(out) :: length
      integer(c_int) :: c_ran2_state
    end function
    function c_ran3_state(engine, buffer, size, length) bind(C, name="qorv_ran3_state")
      import :: c_int, c_ptr, c_char, c_size_t
      type(c_ptr), value :: engine
      character(kind=c_char), intent(out) :: buffer(*)
      integer(c_size_t), value :: size
      integer(c_size_t), intent(out) :: length
      integer(c_int) :: c_ran3_state
    end function
    function c_ran1_restore(engine, line) bind(C, name="qorv_ran1_restore")
      import :: c_int, c_ptr, c_char
      type(c_ptr), value :: engine
      character(kind=c_char), intent(in) :: line(*)
      integer(c_int) :: c_ran1_restore
    end function
    function c_ran2_restore(engine, line) bind(C, name="qorv_ran2_restore")
      import :: c_int, c_ptr, c_char
      type(c_ptr), value :: engine
      character(kind=c_char), intent(in) :: line(*)
      integer(c_int) :: c_ran2_restore
    end function
    function c_ran3_restore(engine, line) bind(C, name="qorv_ran3_restore")
      import :: c_int, c_ptr, c_char
      type(c_ptr), value :: engine
      character(kind=c_char), intent(in) :: line(*)
      integer(c_int) :: c_ran3_restore
    end function
  end interface

  ! What the engines' C functions have in common, so that each Fortran procedure is written once for
  ! all three engines and takes its engine's C function.
  abstract interface
    function new_function(seed, engine) bind(C)
      import :: c_int, c_int32_t, c_ptr
      integer(c_int32_t), value :: seed
      type(c_ptr), intent(out) :: engine
      integer(c_int) :: new_function
    end function
    function copy_function(engine, copy) bind(C)
      import :: c_int, c_ptr
      type(c_ptr), value :: engine
      type(c_ptr), intent(out) :: copy
      integer(c_int) :: copy_function
    end function
    subroutine free_function(engine) bind(C)
      import :: c_ptr
      type(c_ptr), value :: engine
    end subroutine
    function seed_function(engine, seed) bind(C)
      import :: c_int, c_int32_t, c_ptr
      type(c_ptr), value :: engine
      integer(c_int32_t), value :: seed
      integer(c_int) :: seed_function
    end function
    subroutine generate_function(engine, out, n) bind(C)
      import :: c_ptr, c_size_t
      type(c_ptr), value :: engine, out
      integer(c_size_t), value :: n
    end subroutine
    subroutine discard_function(engine, n) bind(C)
      import :: c_ptr, c_int64_t
      type(c_ptr), value :: engine
      integer(c_int64_t), value :: n
    end subroutine
    function state_function(engine, buffer, size, length) bind(C)
      import :: c_int, c_ptr, c_char, c_size_t
      type(c_ptr), value :: engine
      character(kind=c_char), intent(out) :: buffer(*)
      integer(c_size_t), value :: size
      integer(c_size_t), intent(out) :: length
      integer(c_int) :: state_function
    end function
    function restore_function(engine, line) bind(C)
      import :: c_int, c_ptr, c_char
      type(c_ptr), value :: engine
      character(kind=c_char), intent(in) :: line(*)
      integer(c_int) :: restore_function
    end function
  end interface

contains

  ! A C string as a Fortran one.
  function fortran_string(text) result(string)
    type(c_ptr), intent(in) :: text
    character(len=:), allocatable :: string
    character(kind=c_char), pointer :: chars(:)
    integer :: n
    interface
      function strlen(s) bind(C, name="strlen")
        import :: c_ptr, c_size_t
        type(c_ptr), value :: s
        integer(c_size_t) :: strlen
      end function
    end interface
    n = int(strlen(text))
    call c_f_pointer(text, chars, [n])
    allocate (character(len=n) :: string)
    string = transfer(chars(1:n), string)
  end function

  !> The name of a status: "OK", "FIXEDOVERFLOW", "SUBSCRIPTRANGE", "BAD_STATE" and so on.
  function status_name(status) result(name)
    integer, intent(in) :: status
    character(len=:), allocatable :: name
    name = fortran_string(c_status_name(int(status, c_int)))
  end function

  ! A failed call: its status in stat when the caller gave one, otherwise the end of the program
  ! with the failure's line, as the procedures' default handling ends it.
  subroutine report(status, stat)
    integer(c_int), intent(in) :: status
    integer, intent(out), optional :: stat
    if (present(stat)) then
      stat = int(status)
    else if (status /= QORV_OK) then
      call c_default_condition_handler(status, c_last_message())
    end if
  end subroutine

  !> RAN1: a deviate from 0 to 1; a negative seed, or the first call, (re)initialises from seed and
  !> sets it to 1.
  function ran1(seed, stat) result(deviate)
    integer(int32), intent(inout) :: seed
    integer, intent(out), optional :: stat
    real(real32) :: deviate
    if (present(stat)) then
      call report(c_ran1_status(seed, deviate), stat)
    else
      deviate = c_ran1(seed)
    end if
  end function

  !> RAN2: a deviate in [0, 1); seed holds the congruential state, a negative one (re)initialises.
  function ran2(seed, stat) result(deviate)
    integer(int32), intent(inout) :: seed
    integer, intent(out), optional :: stat
    real(real32) :: deviate
    if (present(stat)) then
      call report(c_ran2_status(seed, deviate), stat)
    else
      deviate = c_ran2(seed)
    end if
  end function

  !> RAN3: a deviate from 0 to 1; a negative seed, or the first call, (re)initialises from seed and
  !> sets it to 1. Seed -2147483648 raises FIXEDOVERFLOW.
  function ran3(seed, stat) result(deviate)
    integer(int32), intent(inout) :: seed
    integer, intent(out), optional :: stat
    real(real32) :: deviate
    if (present(stat)) then
      call report(c_ran3_status(seed, deviate), stat)
    else
      deviate = c_ran3(seed)
    end if
  end function

  !> FMOMENT over data with its own bounds: a pointer, or an array with the TARGET attribute, keeps
  !> them (Fortran gives any other dummy argument the lower bound 1), and the array may be strided.
  subroutine fmoment(data, ave, adev, sdev, var, skew, curt, stat)
    real(real32), pointer, intent(in) :: data(:)
    real(real32), intent(out) :: ave, adev, sdev, var, skew, curt
    integer, intent(out), optional :: stat
    integer(int32) :: lower, extent, stride
    type(c_ptr) :: first
    lower = lbound(data, 1)
    extent = size(data)
    stride = 1
    first = c_null_ptr
    if (extent > 0) first = c_loc(data(lower))
    if (extent > 1) stride = int((address(c_loc(data(lower + 1))) - address(first)) / 4, int32)
    if (present(stat)) then
      stat = c_fmoment_status(first, lower, extent, stride, ave, adev, sdev, var, skew, curt)
    else
      call c_fmoment(first, lower, extent, stride, ave, adev, sdev, var, skew, curt)
    end if
  contains
    integer(c_intptr_t) function address(p)
      type(c_ptr), intent(in) :: p
      address = transfer(p, address)
    end function
  end subroutine

  subroutine discard32(self, n, stat)
    class(engine), intent(inout) :: self
    integer(int32), intent(in) :: n
    integer, intent(out), optional :: stat
    call self%discard(int(n, int64), stat)
  end subroutine

  ! n draws to discard: any integer from 0 up.
  subroutine check_count(n, stat, ok)
    integer(int64), intent(in) :: n
    integer, intent(out), optional :: stat
    logical, intent(out) :: ok
    ok = n >= 0
    if (present(stat)) stat = QORV_OK
    if (.not. ok) call report(int(QORV_BAD_ARGUMENT, c_int), stat)
  end subroutine

  ! A line as C reads it: trailing blanks, which a Fortran variable pads with, cut.
  function c_line(line)
    character(len=*), intent(in) :: line
    character(kind=c_char, len=:), allocatable :: c_line
    c_line = trim(line) // c_null_char
  end function


  ! The engines' procedures, each over its engine's C functions. An engine not yet seeded is made
  ! from the default seed 1 when first used, as a C++ engine is default-constructed.
  subroutine ensure(handle, new)
    type(c_ptr), intent(inout) :: handle
    procedure(new_function) :: new
    if (.not. c_associated(handle)) call report(new(1_c_int32_t, handle))
  end subroutine

  subroutine seed_handle(handle, seed, new, reseed, stat)
    type(c_ptr), intent(inout) :: handle
    integer(int32), intent(in) :: seed
    procedure(new_function) :: new
    procedure(seed_function) :: reseed
    integer, intent(out), optional :: stat
    if (c_associated(handle)) then
      call report(reseed(handle, seed), stat)
    else
      call report(new(seed, handle), stat)
    end if
  end subroutine

  subroutine fill_handle(handle, x, new, generate)
    type(c_ptr), intent(inout) :: handle
    real(real32), intent(out), target, contiguous :: x(..)
    procedure(new_function) :: new
    procedure(generate_function) :: generate
    call ensure(handle, new)
    if (size(x) > 0) call generate(handle, c_loc(x), int(size(x), c_size_t))
  end subroutine

  subroutine discard_handle(handle, n, new, discard, stat)
    type(c_ptr), intent(inout) :: handle
    integer(int64), intent(in) :: n
    procedure(new_function) :: new
    procedure(discard_function) :: discard
    integer, intent(out), optional :: stat
    logical :: ok
    call check_count(n, stat, ok)
    if (.not. ok) return
    call ensure(handle, new)
    call discard(handle, int(n, c_int64_t))
  end subroutine

  function state_of_handle(handle, new, state) result(line)
    type(c_ptr), intent(inout) :: handle
    procedure(new_function) :: new
    procedure(state_function) :: state
    character(len=:), allocatable :: line
    character(kind=c_char) :: buffer(state_line_max)
    integer(c_size_t) :: length
    call ensure(handle, new)
    call report(state(handle, buffer, int(state_line_max, c_size_t), length))
    allocate (character(len=length) :: line)
    line = transfer(buffer(1:length), line)
  end function

  subroutine restore_handle(handle, line, new, restore, stat)
    type(c_ptr), intent(inout) :: handle
    character(len=*), intent(in) :: line
    procedure(new_function) :: new
    procedure(restore_function) :: restore
    integer, intent(out), optional :: stat
    call ensure(handle, new)
    call report(restore(handle, c_line(line)), stat)
  end subroutine

  ! to = from: to gets a state of its own, from's, and frees what it had.
  subroutine assign_handle(to, from, copy, free)
    type(c_ptr), intent(inout) :: to
    type(c_ptr), intent(in) :: from
    procedure(copy_function) :: copy
    procedure(free_function) :: free
    type(c_ptr) :: made
    made = c_null_ptr
    if (c_associated(from)) call report(copy(from, made))
    if (c_associated(to)) call free(to)
    to = made
  end subroutine

  ! Ran1.

  !> Restarts the engine as if newly made from seed.
  subroutine ran1_seed(self, seed, stat)
    class(ran1_engine), intent(inout) :: self
    integer(int32), intent(in) :: seed
    integer, intent(out), optional :: stat
    call seed_handle(self%handle, seed, c_ran1_new, c_ran1_seed, stat)
  end subroutine

  !> The next deviate.
  function ran1_next(self) result(deviate)
    class(ran1_engine), intent(inout) :: self
    real(real32) :: deviate
    call ensure(self%handle, c_ran1_new)
    deviate = c_ran1_next(self%handle)
  end function

  !> Fills x, an array of any rank, with the next deviates in array element order.
  subroutine ran1_fill(self, x)
    class(ran1_engine), intent(inout) :: self
    real(real32), intent(out), target, contiguous :: x(..)
    call fill_handle(self%handle, x, c_ran1_new, c_ran1_generate)
  end subroutine

  !> Leaves the engine as n draws would; a negative n is QORV_BAD_ARGUMENT.
  subroutine ran1_discard(self, n, stat)
    class(ran1_engine), intent(inout) :: self
    integer(int64), intent(in) :: n
    integer, intent(out), optional :: stat
    call discard_handle(self%handle, n, c_ran1_new, c_ran1_discard, stat)
  end subroutine

  !> The engine's whole state as one line, as C, C++ and Python write it.
  function ran1_state(self) result(line)
    class(ran1_engine), intent(inout) :: self
    character(len=:), allocatable :: line
    line = state_of_handle(self%handle, c_ran1_new, c_ran1_state)
  end function

  !> Sets the engine to a saved line's state; a line that is not one is QORV_BAD_STATE, the engine
  !> then unchanged.
  subroutine ran1_restore(self, line, stat)
    class(ran1_engine), intent(inout) :: self
    character(len=*), intent(in) :: line
    integer, intent(out), optional :: stat
    call restore_handle(self%handle, line, c_ran1_new, c_ran1_restore, stat)
  end subroutine

  subroutine ran1_assign(to, from)
    class(ran1_engine), intent(inout) :: to
    class(ran1_engine), intent(in) :: from
    call assign_handle(to%handle, from%handle, c_ran1_copy, c_ran1_free)
  end subroutine

  subroutine ran1_final(self)
    type(ran1_engine), intent(inout) :: self
    call c_ran1_free(self%handle)
    self%handle = c_null_ptr
  end subroutine

  ! Ran2.

  !> Restarts the engine as if newly made from seed.
  subroutine ran2_seed(self, seed, stat)
    class(ran2_engine), intent(inout) :: self
    integer(int32), intent(in) :: seed
    integer, intent(out), optional :: stat
    call seed_handle(self%handle, seed, c_ran2_new, c_ran2_seed, stat)
  end subroutine

  !> The next deviate.
  function ran2_next(self) result(deviate)
    class(ran2_engine), intent(inout) :: self
    real(real32) :: deviate
    call ensure(self%handle, c_ran2_new)
    deviate = c_ran2_next(self%handle)
  end function

  !> One draw as its integer: the deviate's numerator.
  function ran2_next_integer(self) result(u)
    class(ran2_engine), intent(inout) :: self
    integer(int32) :: u
    call ensure(self%handle, c_ran2_new)
    u = c_ran2_next_integer(self%handle)
  end function

  !> Fills x, an array of any rank, with the next deviates in array element order.
  subroutine ran2_fill(self, x)
    class(ran2_engine), intent(inout) :: self
    real(real32), intent(out), target, contiguous :: x(..)
    call fill_handle(self%handle, x, c_ran2_new, c_ran2_generate)
  end subroutine

  !> Leaves the engine as n draws would; a negative n is QORV_BAD_ARGUMENT.
  subroutine ran2_discard(self, n, stat)
    class(ran2_engine), intent(inout) :: self
    integer(int64), intent(in) :: n
    integer, intent(out), optional :: stat
    call discard_handle(self%handle, n, c_ran2_new, c_ran2_discard, stat)
  end subroutine

  !> The engine's whole state as one line, as C, C++ and Python write it.
  function ran2_state(self) result(line)
    class(ran2_engine), intent(inout) :: self
    character(len=:), allocatable :: line
    line = state_of_handle(self%handle, c_ran2_new, c_ran2_state)
  end function

  !> Sets the engine to a saved line's state; a line that is not one is QORV_BAD_STATE, the engine
  !> then unchanged.
  subroutine ran2_restore(self, line, stat)
    class(ran2_engine), intent(inout) :: self
    character(len=*), intent(in) :: line
    integer, intent(out), optional :: stat
    call restore_handle(self%handle, line, c_ran2_new, c_ran2_restore, stat)
  end subroutine

  subroutine ran2_assign(to, from)
    class(ran2_engine), intent(inout) :: to
    class(ran2_engine), intent(in) :: from
    call assign_handle(to%handle, from%handle, c_ran2_copy, c_ran2_free)
  end subroutine

  subroutine ran2_final(self)
    type(ran2_engine), intent(inout) :: self
    call c_ran2_free(self%handle)
    self%handle = c_null_ptr
  end subroutine

  ! Ran3.

  !> Restarts the engine as if newly made from seed; -2147483648 raises FIXEDOVERFLOW, leaving it as it was.
  subroutine ran3_seed(self, seed, stat)
    class(ran3_engine), intent(inout) :: self
    integer(int32), intent(in) :: seed
    integer, intent(out), optional :: stat
    call seed_handle(self%handle, seed, c_ran3_new, c_ran3_seed, stat)
  end subroutine

  !> The next deviate.
  function ran3_next(self) result(deviate)
    class(ran3_engine), intent(inout) :: self
    real(real32) :: deviate
    call ensure(self%handle, c_ran3_new)
    deviate = c_ran3_next(self%handle)
  end function

  !> One draw as its integer: the deviate's numerator.
  function ran3_next_integer(self) result(u)
    class(ran3_engine), intent(inout) :: self
    integer(int32) :: u
    call ensure(self%handle, c_ran3_new)
    u = c_ran3_next_integer(self%handle)
  end function

  !> Fills x, an array of any rank, with the next deviates in array element order.
  subroutine ran3_fill(self, x)
    class(ran3_engine), intent(inout) :: self
    real(real32), intent(out), target, contiguous :: x(..)
    call fill_handle(self%handle, x, c_ran3_new, c_ran3_generate)
  end subroutine

  !> Leaves the engine as n draws would; a negative n is QORV_BAD_ARGUMENT.
  subroutine ran3_discard(self, n, stat)
    class(ran3_engine), intent(inout) :: self
    integer(int64), intent(in) :: n
    integer, intent(out), optional :: stat
    call discard_handle(self%handle, n, c_ran3_new, c_ran3_discard, stat)
  end subroutine

  !> The engine's whole state as one line, as C, C++ and Python write it.
  function ran3_state(self) result(line)
    class(ran3_engine), intent(inout) :: self
    character(len=:), allocatable :: line
    line = state_of_handle(self%handle, c_ran3_new, c_ran3_state)
  end function

  !> Sets the engine to a saved line's state; a line that is not one is QORV_BAD_STATE, the engine
  !> then unchanged.
  subroutine ran3_restore(self, line, stat)
    class(ran3_engine), intent(inout) :: self
    character(len=*), intent(in) :: line
    integer, intent(out), optional :: stat
    call restore_handle(self%handle, line, c_ran3_new, c_ran3_restore, stat)
  end subroutine

  subroutine ran3_assign(to, from)
    class(ran3_engine), intent(inout) :: to
    class(ran3_engine), intent(in) :: from
    call assign_handle(to%handle, from%handle, c_ran3_copy, c_ran3_free)
  end subroutine

  subroutine ran3_final(self)
    type(ran3_engine), intent(inout) :: self
    call c_ran3_free(self%handle)
    self%handle = c_null_ptr
  end subroutine

end module
