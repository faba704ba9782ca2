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
  public :: qorv_engine, ran1_engine, ran2_engine, ran3_engine
  public :: status_name

  ! The statuses of <qorv/qorv.h>.
  integer, parameter, public :: QORV_OK = 0, QORV_FIXED_OVERFLOW = 1, QORV_SUBSCRIPT_RANGE = 2, &
                                QORV_BAD_STATE = 3, QORV_SHORT_BUFFER = 4, QORV_NO_MEMORY = 5, &
                                QORV_BAD_ARGUMENT = 6, QORV_NO_THREAD = 7
  ! A buffer this long holds any engine's state line and its null.
  integer, parameter :: state_line_max = 4096

  ! What the engines' C functions have in common: each engine's are one table of them, so that the
  ! engines' procedures are written once for all three.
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
    procedure(new_function), pointer, nopass :: new => null()
    procedure(copy_function), pointer, nopass :: copy => null()
    procedure(free_function), pointer, nopass :: free => null()
    procedure(seed_function), pointer, nopass :: seed => null()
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
    type(c_ptr) :: handle = c_null_ptr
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
    procedure, private :: ran1_assign
    generic :: assignment(=) => ran1_assign
    final :: ran1_final
  end type

  type, extends(qorv_engine) :: ran2_engine
  contains
    procedure, nopass, private :: functions => ran2_functions
    procedure :: next => ran2_next
    procedure :: next_integer => ran2_next_integer
    procedure, private :: ran2_assign
    generic :: assignment(=) => ran2_assign
    final :: ran2_final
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
    procedure, private :: ran3_assign
    generic :: assignment(=) => ran3_assign
    final :: ran3_final
  end type

  abstract interface
    function functions_binding() result(functions)
      import :: c_functions
      type(c_functions) :: functions
    end function
    function next_binding(self) result(deviate)
      import :: qorv_engine, real32
      class(qorv_engine), intent(inout) :: self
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

  ! Each engine's C functions, declared by the interfaces they share.
  procedure(new_function), bind(C, name="qorv_ran1_new") :: c_ran1_new
  procedure(new_function), bind(C, name="qorv_ran2_new") :: c_ran2_new
  procedure(new_function), bind(C, name="qorv_ran3_new") :: c_ran3_new
  procedure(copy_function), bind(C, name="qorv_ran1_copy") :: c_ran1_copy
  procedure(copy_function), bind(C, name="qorv_ran2_copy") :: c_ran2_copy
  procedure(copy_function), bind(C, name="qorv_ran3_copy") :: c_ran3_copy
  procedure(free_function), bind(C, name="qorv_ran1_free") :: c_ran1_free
  procedure(free_function), bind(C, name="qorv_ran2_free") :: c_ran2_free
  procedure(free_function), bind(C, name="qorv_ran3_free") :: c_ran3_free
  procedure(seed_function), bind(C, name="qorv_ran1_seed") :: c_ran1_seed
  procedure(seed_function), bind(C, name="qorv_ran2_seed") :: c_ran2_seed
  procedure(seed_function), bind(C, name="qorv_ran3_seed") :: c_ran3_seed
  procedure(next_function), bind(C, name="qorv_ran1_next") :: c_ran1_next
  procedure(next_function), bind(C, name="qorv_ran2_next") :: c_ran2_next
  procedure(next_function), bind(C, name="qorv_ran3_next") :: c_ran3_next
  procedure(generate_function), bind(C, name="qorv_ran1_generate") :: c_ran1_generate
  procedure(generate_function), bind(C, name="qorv_ran2_generate") :: c_ran2_generate
  procedure(generate_function), bind(C, name="qorv_ran3_generate") :: c_ran3_generate
  procedure(generate_parallel_function), bind(C, name="qorv_ran1_generate_parallel") :: &
    c_ran1_generate_parallel
  procedure(generate_parallel_function), bind(C, name="qorv_ran3_generate_parallel") :: &
    c_ran3_generate_parallel
  procedure(discard_function), bind(C, name="qorv_ran1_discard") :: c_ran1_discard
  procedure(discard_function), bind(C, name="qorv_ran2_discard") :: c_ran2_discard
  procedure(discard_function), bind(C, name="qorv_ran3_discard") :: c_ran3_discard
  procedure(state_function), bind(C, name="qorv_ran1_state") :: c_ran1_state
  procedure(state_function), bind(C, name="qorv_ran2_state") :: c_ran2_state
  procedure(state_function), bind(C, name="qorv_ran3_state") :: c_ran3_state
  procedure(restore_function), bind(C, name="qorv_ran1_restore") :: c_ran1_restore
  procedure(restore_function), bind(C, name="qorv_ran2_restore") :: c_ran2_restore
  procedure(restore_function), bind(C, name="qorv_ran3_restore") :: c_ran3_restore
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

  ! The engines' procedures, over the engine's table of C functions.
  subroutine ensure(self)
    class(qorv_engine), intent(inout) :: self
    type(c_functions) :: c
    if (c_associated(self%handle)) return
    c = self%functions()
    call report(c%new(1_c_int32_t, self%handle))
  end subroutine

  subroutine engine_seed(self, seed, stat)
    class(qorv_engine), intent(inout) :: self
    integer(int32), intent(in) :: seed
    integer, intent(out), optional :: stat
    type(c_functions) :: c
    c = self%functions()
    if (c_associated(self%handle)) then
      call report(c%seed(self%handle, seed), stat)
    else
      call report(c%new(seed, self%handle), stat)
    end if
  end subroutine

  subroutine engine_fill(self, x)
    class(qorv_engine), intent(inout) :: self
    real(real32), intent(out), target, contiguous :: x(..)
    type(c_functions) :: c
    call ensure(self)
    c = self%functions()
    if (size(x) > 0) call c%generate(self%handle, c_loc(x), int(size(x), c_size_t))
  end subroutine

  ! The parallel fill of an engine that jumps, by its C function.
  subroutine fill_parallel(self, x, workers, stat, generate_parallel)
    class(qorv_engine), intent(inout) :: self
    real(real32), intent(out), target, contiguous :: x(..)
    integer, intent(in) :: workers
    integer, intent(out), optional :: stat
    procedure(generate_parallel_function) :: generate_parallel
    type(c_ptr) :: first
    call ensure(self)
    first = c_null_ptr
    if (size(x) > 0) first = c_loc(x)
    call report(generate_parallel(self%handle, first, int(size(x), c_size_t), &
                                  int(workers, c_int)), stat)
  end subroutine

  subroutine ran1_fill_parallel(self, x, workers, stat)
    class(ran1_engine), intent(inout) :: self
    real(real32), intent(out), target, contiguous :: x(..)
    integer, intent(in) :: workers
    integer, intent(out), optional :: stat
    call fill_parallel(self, x, workers, stat, c_ran1_generate_parallel)
  end subroutine

  subroutine ran3_fill_parallel(self, x, workers, stat)
    class(ran3_engine), intent(inout) :: self
    real(real32), intent(out), target, contiguous :: x(..)
    integer, intent(in) :: workers
    integer, intent(out), optional :: stat
    call fill_parallel(self, x, workers, stat, c_ran3_generate_parallel)
  end subroutine

  subroutine discard32(self, n, stat)
    class(qorv_engine), intent(inout) :: self
    integer(int32), intent(in) :: n
    integer, intent(out), optional :: stat
    call self%discard(int(n, int64), stat)
  end subroutine

  subroutine discard64(self, n, stat)
    class(qorv_engine), intent(inout) :: self
    integer(int64), intent(in) :: n
    integer, intent(out), optional :: stat
    type(c_functions) :: c
    if (present(stat)) stat = QORV_OK
    if (n < 0) then
      call report(int(QORV_BAD_ARGUMENT, c_int), stat)
      return
    end if
    call ensure(self)
    c = self%functions()
    call c%discard(self%handle, int(n, c_int64_t))
  end subroutine

  function engine_state(self) result(line)
    class(qorv_engine), intent(inout) :: self
    character(len=:), allocatable :: line
    character(kind=c_char) :: buffer(state_line_max)
    integer(c_size_t) :: length
    type(c_functions) :: c
    call ensure(self)
    c = self%functions()
    call report(c%state(self%handle, buffer, int(state_line_max, c_size_t), length))
    allocate (character(len=length) :: line)
    line = transfer(buffer(1:length), line)
  end function

  subroutine engine_restore(self, line, stat)
    class(qorv_engine), intent(inout) :: self
    character(len=*), intent(in) :: line
    integer, intent(out), optional :: stat
    type(c_functions) :: c
    call ensure(self)
    c = self%functions()
    ! Trailing blanks, which a Fortran variable pads a line with, are cut.
    call report(c%restore(self%handle, trim(line)//c_null_char), stat)
  end subroutine

  ! to = from: to gets a state of its own, from's, and frees what it had.
  subroutine assign(to, from)
    class(qorv_engine), intent(inout) :: to
    class(qorv_engine), intent(in) :: from
    type(c_functions) :: c
    type(c_ptr) :: made
    c = from%functions()
    made = c_null_ptr
    if (c_associated(from%handle)) call report(c%copy(from%handle, made))
    call c%free(to%handle)
    to%handle = made
  end subroutine

  subroutine free(self)
    class(qorv_engine), intent(inout) :: self
    type(c_functions) :: c
    c = self%functions()
    call c%free(self%handle)
    self%handle = c_null_ptr
  end subroutine

  ! Ran1: its C functions, its draw, its copy and its end.
  function ran1_functions() result(c)
    type(c_functions) :: c
    c = c_functions(c_ran1_new, c_ran1_copy, c_ran1_free, c_ran1_seed, c_ran1_generate, &
                    c_ran1_discard, c_ran1_state, c_ran1_restore)
  end function

  function ran1_next(self) result(deviate)
    class(ran1_engine), intent(inout) :: self
    real(real32) :: deviate
    call ensure(self)
    deviate = c_ran1_next(self%handle)
  end function

  subroutine ran1_assign(to, from)
    class(ran1_engine), intent(inout) :: to
    class(ran1_engine), intent(in) :: from
    call assign(to, from)
  end subroutine

  subroutine ran1_final(self)
    type(ran1_engine), intent(inout) :: self
    call free(self)
  end subroutine

  ! Ran2: its C functions, its draw, its copy and its end.
  function ran2_functions() result(c)
    type(c_functions) :: c
    c = c_functions(c_ran2_new, c_ran2_copy, c_ran2_free, c_ran2_seed, c_ran2_generate, &
                    c_ran2_discard, c_ran2_state, c_ran2_restore)
  end function

  function ran2_next(self) result(deviate)
    class(ran2_engine), intent(inout) :: self
    real(real32) :: deviate
    call ensure(self)
    deviate = c_ran2_next(self%handle)
  end function

  !> One draw as its integer: the deviate's numerator.
  function ran2_next_integer(self) result(u)
    class(ran2_engine), intent(inout) :: self
    integer(int32) :: u
    call ensure(self)
    u = c_ran2_next_integer(self%handle)
  end function

  subroutine ran2_assign(to, from)
    class(ran2_engine), intent(inout) :: to
    class(ran2_engine), intent(in) :: from
    call assign(to, from)
  end subroutine

  subroutine ran2_final(self)
    type(ran2_engine), intent(inout) :: self
    call free(self)
  end subroutine

  ! Ran3: its C functions, its draw, its copy and its end.
  function ran3_functions() result(c)
    type(c_functions) :: c
    c = c_functions(c_ran3_new, c_ran3_copy, c_ran3_free, c_ran3_seed, c_ran3_generate, &
                    c_ran3_discard, c_ran3_state, c_ran3_restore)
  end function

  function ran3_next(self) result(deviate)
    class(ran3_engine), intent(inout) :: self
    real(real32) :: deviate
    call ensure(self)
    deviate = c_ran3_next(self%handle)
  end function

  !> One draw as its integer: the deviate's numerator.
  function ran3_next_integer(self) result(u)
    class(ran3_engine), intent(inout) :: self
    integer(int32) :: u
    call ensure(self)
    u = c_ran3_next_integer(self%handle)
  end function

  subroutine ran3_assign(to, from)
    class(ran3_engine), intent(inout) :: to
    class(ran3_engine), intent(in) :: from
    call assign(to, from)
  end subroutine

  subroutine ran3_final(self)
    type(ran3_engine), intent(inout) :: self
    call free(self)
  end subroutine

end module
