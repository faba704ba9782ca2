! The Fortran module qorv, over the C interface <qorv/qorv.h>: RAN1, RAN2, RAN3 and FMOMENT in
! Fortran's own calling form, and the engines Ran1, Ran2 and Ran3 as derived types that hold their
! whole state by value, so that every copy Fortran makes of one is an engine of its own and none
! has anything to free.
!
! A condition ends the program with its line on standard error, as a Fortran statement's error
! does, unless the call asked for a status with stat=: stat is then QORV_OK or the condition.
module qorv
  use, intrinsic :: iso_c_binding, only: c_char, c_float, c_int, c_int32_t, c_int64_t, &
                                         c_intptr_t, c_loc, c_null_char, c_null_ptr, c_ptr, &
                                         c_associated, c_size_t, c_f_pointer, c_sizeof, &
                                         c_funptr, c_f_procpointer
  use, intrinsic :: iso_fortran_env, only: int32, int64, real32
  implicit none
  private

  public :: ran1, ran2, ran3, fmoment
  public :: qorv_engine, ran1_engine, ran2_engine, ran3_engine
  public :: status_name

  include "qorv_version.inc"

  ! The statuses of <qorv/qorv.h>.
  integer, parameter, public :: QORV_OK = 0, QORV_FIXED_OVERFLOW = 1, QORV_SUBSCRIPT_RANGE = 2, &
                                QORV_BAD_STATE = 3, QORV_SHORT_BUFFER = 4, QORV_NO_MEMORY = 5, &
                                QORV_BAD_ARGUMENT = 6, QORV_NO_THREAD = 7
  ! The bytes of an engine's place: QORV_ENGINE_PLACE_SIZE of <qorv/qorv.h>, which the C functions
  ! check it against.
  integer(c_size_t), parameter :: place_size = 576

  ! What the engines' C functions have in common: each engine's are one table of them, so that the
  ! engines' procedures are written once for all three.
  abstract interface
    function place_function(seed, place, size) bind(C)
      import :: c_int, c_int32_t, c_ptr, c_size_t
      integer(c_int32_t), value :: seed
      type(c_ptr), value :: place
      integer(c_size_t), value :: size
      integer(c_int) :: place_function
    end function
    function placed_function(place, size) bind(C)
      import :: c_ptr, c_size_t
      type(c_ptr), value :: place
      integer(c_size_t), value :: size
      type(c_ptr) :: placed_function
    end function
    function next_function(engine) bind(C)
      import :: c_float, c_ptr
      type(c_ptr), value :: engine
      real(c_float) :: next_function
    end function
    function next_integer_function(engine) bind(C)
      import :: c_int32_t, c_ptr
      type(c_ptr), value :: engine
      integer(c_int32_t) :: next_integer_function
    end function
    subroutine generate_function(engine, out, n) bind(C)
      import :: c_ptr, c_size_t
      type(c_ptr), value :: engine, out
      integer(c_size_t), value :: n
    end subroutine
    function generate_parallel_function(engine, out, n, workers) bind(C)
      import :: c_int, c_ptr, c_size_t
      type(c_ptr), value :: engine, out
      integer(c_size_t), value :: n
      integer(c_int), value :: workers
      integer(c_int) :: generate_parallel_function
    end function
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

  type :: c_functions
    procedure(place_function), pointer, nopass :: place => null()
    procedure(placed_function), pointer, nopass :: placed => null()
    procedure(generate_function), pointer, nopass :: generate => null()
    procedure(discard_function), pointer, nopass :: discard => null()
    procedure(state_function), pointer, nopass :: state => null()
    procedure(restore_function), pointer, nopass :: restore => null()
  end type

  !> What the three engines have in common, for code written once for any of them. An engine not
  !> yet seeded is made from the default seed 1 when first used, as a C++ engine is
  !> default-constructed.
  type, abstract :: qorv_engine
    private
    ! The engine itself, by value, as the C functions lay it out in place: intrinsic assignment,
    ! of scalars, arrays and polymorphic values alike, copies it whole, and nothing is left to
    ! free, which gfortran's incomplete finalization could not be trusted with. All zero while no
    ! engine is made.
    integer(c_int64_t) :: place(place_size / 8) = 0_c_int64_t
  contains
    procedure(functions_binding), deferred, nopass, private :: functions
    !> Restarts the engine as if newly made from seed; stat as for a condition.
    procedure :: seed => engine_seed
    !> The next deviate.
    procedure(next_binding), deferred :: next
    !> Fills x, an array of any rank, with the next deviates in array element order.
    procedure, private :: fill_serial => engine_fill
    generic :: fill => fill_serial
    procedure, private :: discard32, discard64
    !> Leaves the engine as n draws would, n of kind int32 or int64; a negative n is
    !> QORV_BAD_ARGUMENT.
    generic :: discard => discard32, discard64
    !> The engine's whole state as one line, as C, C++ and Python write it.
    procedure :: state => engine_state
    !> Sets the engine to a saved line's state; a line that is not one is QORV_BAD_STATE, the
    !> engine then unchanged.
    procedure :: restore => engine_restore
  end type

  ! The engines. Assignment copies the state; the copy goes its own way.
  type, extends(qorv_engine) :: ran1_engine
  contains
    procedure, nopass, private :: functions => ran1_functions
    procedure :: next => ran1_next
    !> fill(x, workers=k, stat): the same fill split over k threads (-1: one per CPU the process
    !> may run on), the same values and final state for every k; k 0 or below -1 is
    !> QORV_BAD_ARGUMENT, a thread that cannot start QORV_NO_THREAD, the engine then unchanged.
    procedure, private :: ran1_fill_parallel
    generic :: fill => ran1_fill_parallel
  end type

  type, extends(qorv_engine) :: ran2_engine
  contains
    procedure, nopass, private :: functions => ran2_functions
    procedure :: next => ran2_next
    procedure :: next_integer => ran2_next_integer
  end type

  type, extends(qorv_engine) :: ran3_engine
  contains
    procedure, nopass, private :: functions => ran3_functions
    procedure :: next => ran3_next
    procedure :: next_integer => ran3_next_integer
    !> fill(x, workers=k, stat): the same fill split over k threads (-1: one per CPU the process
    !> may run on), the same values and final state for every k; k 0 or below -1 is
    !> QORV_BAD_ARGUMENT, a thread that cannot start QORV_NO_THREAD, the engine then unchanged.
    procedure, private :: ran3_fill_parallel
    generic :: fill => ran3_fill_parallel
  end type

  abstract interface
    function functions_binding() result(functions)
      import :: c_functions
      type(c_functions) :: functions
    end function
    function next_binding(self) result(deviate)
      import :: qorv_engine, real32
      class(qorv_engine), intent(inout), target :: self
      real(real32) :: deviate
    end function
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
  end interface

  ! The procedures' C functions, with and without a status, declared by the interfaces they share.
  abstract interface
    function procedure_function(seed) bind(C)
      import :: c_int32_t, c_float
      integer(c_int32_t), intent(inout) :: seed
      real(c_float) :: procedure_function
    end function
    function procedure_status_function(seed, result) bind(C)
      import :: c_int, c_int32_t, c_float
      integer(c_int32_t), intent(inout) :: seed
      real(c_float), intent(out) :: result
      integer(c_int) :: procedure_status_function
    end function
  end interface
  procedure(procedure_function), bind(C, name="qorv_ran1") :: c_ran1
  procedure(procedure_function), bind(C, name="qorv_ran2") :: c_ran2
  procedure(procedure_function), bind(C, name="qorv_ran3") :: c_ran3
  procedure(procedure_status_function), bind(C, name="qorv_ran1_status") :: c_ran1_status
  procedure(procedure_status_function), bind(C, name="qorv_ran2_status") :: c_ran2_status
  procedure(procedure_status_function), bind(C, name="qorv_ran3_status") :: c_ran3_status

  ! <qorv/qorv.h>'s qorv_engine_type, member for member: each engine's descriptor, from which its
  ! table of C functions is read.
  type, bind(C) :: c_engine_type
    type(c_ptr) :: name
    type(c_funptr) :: procedure
    integer(c_int32_t) :: integer_max
    type(c_funptr) :: make, copy, free, seed, next, next_integer, generate, generate_parallel, &
                      discard, equal, state, restore, place, placed
  end type
  interface
    function c_ran1_type() bind(C, name="qorv_ran1_type")
      import :: c_ptr
      type(c_ptr) :: c_ran1_type
    end function
    function c_ran2_type() bind(C, name="qorv_ran2_type")
      import :: c_ptr
      type(c_ptr) :: c_ran2_type
    end function
    function c_ran3_type() bind(C, name="qorv_ran3_type")
      import :: c_ptr
      type(c_ptr) :: c_ran3_type
    end function
  end interface

  ! The engines' other C functions, declared by the interfaces they share.
  procedure(next_function), bind(C, name="qorv_ran1_next") :: c_ran1_next
  procedure(next_function), bind(C, name="qorv_ran2_next") :: c_ran2_next
  procedure(next_function), bind(C, name="qorv_ran3_next") :: c_ran3_next
  procedure(generate_parallel_function), bind(C, name="qorv_ran1_generate_parallel") :: &
    c_ran1_generate_parallel
  procedure(generate_parallel_function), bind(C, name="qorv_ran3_generate_parallel") :: &
    c_ran3_generate_parallel
  procedure(next_integer_function), bind(C, name="qorv_ran2_next_integer") :: &
    c_ran2_next_integer
  procedure(next_integer_function), bind(C, name="qorv_ran3_next_integer") :: &
    c_ran3_next_integer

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

  ! A caller's error found here rather than by a C function: its status in stat when the caller
  ! gave one, otherwise the end of the program with message, as the library ends it for its own.
  subroutine refuse(status, message, stat)
    integer(c_int), intent(in) :: status
    character(len=*), intent(in) :: message
    integer, intent(out), optional :: stat
    character(kind=c_char), target :: text(len(message) + 1)
    if (present(stat)) then
      stat = int(status)
      return
    end if
    text = transfer(message//c_null_char, text, size(text))
    call c_default_condition_handler(status, c_loc(text))
  end subroutine

  ! A procedure's draw: its status in stat when asked for, else a condition to the handler.
  function draw(plain, with_status, seed, stat) result(deviate)
    procedure(procedure_function) :: plain
    procedure(procedure_status_function) :: with_status
    integer(int32), intent(inout) :: seed
    integer, intent(out), optional :: stat
    real(real32) :: deviate
    if (present(stat)) then
      call report(with_status(seed, deviate), stat)
    else
      deviate = plain(seed)
    end if
  end function

  !> RAN1: a deviate from 0 to 1; a negative seed, or the first call, (re)initialises from seed and
  !> sets it to 1.
  function ran1(seed, stat) result(deviate)
    integer(int32), intent(inout) :: seed
    integer, intent(out), optional :: stat
    real(real32) :: deviate
    deviate = draw(c_ran1, c_ran1_status, seed, stat)
  end function

  !> RAN2: a deviate in [0, 1); seed holds the congruential state, a negative one (re)initialises.
  function ran2(seed, stat) result(deviate)
    integer(int32), intent(inout) :: seed
    integer, intent(out), optional :: stat
    real(real32) :: deviate
    deviate = draw(c_ran2, c_ran2_status, seed, stat)
  end function

  !> RAN3: a deviate from 0 to 1; a negative seed, or the first call, (re)initialises from seed and
  !> sets it to 1. Seed -2147483648 raises FIXEDOVERFLOW.
  function ran3(seed, stat) result(deviate)
    integer(int32), intent(inout) :: seed
    integer, intent(out), optional :: stat
    real(real32) :: deviate
    deviate = draw(c_ran3, c_ran3_status, seed, stat)
  end function

  !> FMOMENT over data, any rank-one array or section, read in place; its elements are numbered
  !> from lower, 1 if not given, as FMOMENT checks the bounds (Fortran gives an assumed-shape
  !> dummy argument the lower bound 1 whatever the caller declared).
  subroutine fmoment(data, ave, adev, sdev, var, skew, curt, stat, lower)
    real(real32), intent(in), target :: data(:)
    real(real32), intent(out) :: ave, adev, sdev, var, skew, curt
    integer, intent(out), optional :: stat
    integer(int32), intent(in), optional :: lower
    integer(int32) :: first_index, extent, stride
    type(c_ptr) :: first
    first_index = 1
    if (present(lower)) first_index = lower
    extent = size(data)
    stride = 1
    first = c_null_ptr
    if (extent > 0) first = c_loc(data(1))
    ! A section's elements are taken where they are: the stride is the distance between two.
    if (extent > 1) &
      stride = int((address(c_loc(data(2))) - address(first)) / c_sizeof(data(1)), int32)
    if (present(stat)) then
      stat = c_fmoment_status(first, first_index, extent, stride, ave, adev, sdev, var, skew, curt)
    else
      call c_fmoment(first, first_index, extent, stride, ave, adev, sdev, var, skew, curt)
    end if
  contains
    integer(c_intptr_t) function address(p)
      type(c_ptr), intent(in) :: p
      address = transfer(p, address)
    end function
  end subroutine

  ! The engines' procedures, over the engine's table of C functions.

  ! The engine held in self's place, made from the default seed if there is none yet. The pointer
  ! is good until self is next copied or moved, so it is asked for anew in every call.
  function engine(self) result(held)
    class(qorv_engine), intent(inout), target :: self
    type(c_ptr) :: held
    type(c_functions) :: c
    c = self%functions()
    held = c%placed(c_loc(self%place), place_size)
    if (c_associated(held)) return
    call report(c%place(1_c_int32_t, c_loc(self%place), place_size))
    held = c%placed(c_loc(self%place), place_size)
  end function

  ! Seeding makes the engine anew in its place, which a failed seed leaves as it was.
  subroutine engine_seed(self, seed, stat)
    class(qorv_engine), intent(inout), target :: self
    integer(int32), intent(in) :: seed
    integer, intent(out), optional :: stat
    type(c_functions) :: c
    c = self%functions()
    call report(c%place(seed, c_loc(self%place), place_size), stat)
  end subroutine

  subroutine engine_fill(self, x)
    class(qorv_engine), intent(inout), target :: self
    real(real32), intent(out), target, contiguous :: x(..)
    type(c_functions) :: c
    type(c_ptr) :: held
    held = engine(self)
    c = self%functions()
    if (size(x) > 0) call c%generate(held, c_loc(x), int(size(x), c_size_t))
  end subroutine

  ! The parallel fill of an engine that jumps, by its C function.
  subroutine fill_parallel(self, x, workers, stat, generate_parallel)
    class(qorv_engine), intent(inout), target :: self
    real(real32), intent(out), target, contiguous :: x(..)
    integer, intent(in) :: workers
    integer, intent(out), optional :: stat
    procedure(generate_parallel_function) :: generate_parallel
    type(c_ptr) :: first, held
    held = engine(self)
    first = c_null_ptr
    if (size(x) > 0) first = c_loc(x)
    call report(generate_parallel(held, first, int(size(x), c_size_t), int(workers, c_int)), stat)
  end subroutine

  subroutine ran1_fill_parallel(self, x, workers, stat)
    class(ran1_engine), intent(inout), target :: self
    real(real32), intent(out), target, contiguous :: x(..)
    integer, intent(in) :: workers
    integer, intent(out), optional :: stat
    call fill_parallel(self, x, workers, stat, c_ran1_generate_parallel)
  end subroutine

  subroutine ran3_fill_parallel(self, x, workers, stat)
    class(ran3_engine), intent(inout), target :: self
    real(real32), intent(out), target, contiguous :: x(..)
    integer, intent(in) :: workers
    integer, intent(out), optional :: stat
    call fill_parallel(self, x, workers, stat, c_ran3_generate_parallel)
  end subroutine

  subroutine discard32(self, n, stat)
    class(qorv_engine), intent(inout), target :: self
    integer(int32), intent(in) :: n
    integer, intent(out), optional :: stat
    call self%discard(int(n, int64), stat)
  end subroutine

  subroutine discard64(self, n, stat)
    class(qorv_engine), intent(inout), target :: self
    integer(int64), intent(in) :: n
    integer, intent(out), optional :: stat
    type(c_functions) :: c
    character(len=64) :: message
    if (present(stat)) stat = QORV_OK
    if (n < 0) then
      write (message, '(a, i0)') 'discard: a negative number of draws, ', n
      call refuse(int(QORV_BAD_ARGUMENT, c_int), trim(message), stat)
      return
    end if
    c = self%functions()
    call c%discard(engine(self), int(n, c_int64_t))
  end subroutine

  ! The line is asked for twice: its length first, then into a buffer that holds it, so that no
  ! length is taken on trust.
  function engine_state(self) result(line)
    class(qorv_engine), intent(inout), target :: self
    character(len=:), allocatable :: line
    character(kind=c_char), allocatable :: buffer(:)
    integer(c_size_t) :: length
    integer(c_int) :: status
    type(c_functions) :: c
    type(c_ptr) :: held
    held = engine(self)
    c = self%functions()
    allocate (buffer(1))
    status = c%state(held, buffer, 0_c_size_t, length)
    if (status == QORV_SHORT_BUFFER) then
      deallocate (buffer)
      allocate (buffer(length + 1))
      status = c%state(held, buffer, size(buffer, kind=c_size_t), length)
    end if
    if (status == QORV_OK .and. length >= size(buffer, kind=c_size_t)) &
      call refuse(int(QORV_SHORT_BUFFER, c_int), 'state: a line longer than its length')
    call report(status)
    allocate (character(len=length) :: line)
    line = transfer(buffer(1:length), line)
  end function

  subroutine engine_restore(self, line, stat)
    class(qorv_engine), intent(inout), target :: self
    character(len=*), intent(in) :: line
    integer, intent(out), optional :: stat
    type(c_functions) :: c
    type(c_ptr) :: held
    held = engine(self)
    c = self%functions()
    ! Trailing blanks, which a Fortran variable pads a line with, are cut. A null would end the
    ! line early for C: a line with one is no state, which C reports for the empty line.
    if (index(line, c_null_char) /= 0) then
      call report(c%restore(held, c_null_char), stat)
    else
      call report(c%restore(held, trim(line)//c_null_char), stat)
    end if
  end subroutine

  ! The table of C functions in an engine's descriptor.
  function functions_of(descriptor) result(c)
    type(c_ptr), intent(in) :: descriptor
    type(c_functions) :: c
    type(c_engine_type), pointer :: d
    call c_f_pointer(descriptor, d)
    call c_f_procpointer(d%place, c%place)
    call c_f_procpointer(d%placed, c%placed)
    call c_f_procpointer(d%generate, c%generate)
    call c_f_procpointer(d%discard, c%discard)
    call c_f_procpointer(d%state, c%state)
    call c_f_procpointer(d%restore, c%restore)
  end function

  ! Ran1: its C functions and its draws.
  function ran1_functions() result(c)
    type(c_functions) :: c
    c = functions_of(c_ran1_type())
  end function

  function ran1_next(self) result(deviate)
    class(ran1_engine), intent(inout), target :: self
    real(real32) :: deviate
    deviate = c_ran1_next(engine(self))
  end function


  ! Ran2: its C functions and its draws.
  function ran2_functions() result(c)
    type(c_functions) :: c
    c = functions_of(c_ran2_type())
  end function

  function ran2_next(self) result(deviate)
    class(ran2_engine), intent(inout), target :: self
    real(real32) :: deviate
    deviate = c_ran2_next(engine(self))
  end function

  !> One draw as its integer: the deviate's numerator.
  function ran2_next_integer(self) result(u)
    class(ran2_engine), intent(inout), target :: self
    integer(int32) :: u
    u = c_ran2_next_integer(engine(self))
  end function


  ! Ran3: its C functions and its draws.
  function ran3_functions() result(c)
    type(c_functions) :: c
    c = functions_of(c_ran3_type())
  end function

  function ran3_next(self) result(deviate)
    class(ran3_engine), intent(inout), target :: self
    real(real32) :: deviate
    deviate = c_ran3_next(engine(self))
  end function

  !> One draw as its integer: the deviate's numerator.
  function ran3_next_integer(self) result(u)
    class(ran3_engine), intent(inout), target :: self
    integer(int32) :: u
    u = c_ran3_next_integer(engine(self))
  end function


end module
