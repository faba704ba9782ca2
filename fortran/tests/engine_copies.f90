! Every way Fortran copies an engine gives one of its own: the copy draws what the original draws
! next, and drawing from either moves neither the other. Run under the sanitize preset, the
! leak checker at exit and the address checks also find a copy that leaks, frees twice or
! reads freed memory. Status 1 if a check fails.
program engine_copies
  use, intrinsic :: iso_fortran_env, only: int32, int64, real32
  use qorv
  use checks, only: check, same_bits, end_checks
  implicit none

  call scalars()
  call arrays()
  call polymorphic()
  call polymorphic_of_another_type()
  call allocated_from_source()
  call into_unallocated()
  call function_results()
  call intent_out()
  call every_alignment()
  call end_checks()

contains

  ! original and copy, in one state, go on apart: three draws of the original, then three of the
  ! copy, give the same deviates. A shared state gives the copy the next three instead.
  subroutine check_apart(original, copy, what)
    class(qorv_engine), intent(inout) :: original, copy
    character(len=*), intent(in) :: what
    real(real32) :: x(3), y(3)
    integer :: i
    do i = 1, 3
      x(i) = original%next()
    end do
    do i = 1, 3
      y(i) = copy%next()
    end do
    call check(all(transfer(x, 0_int32, 3) == transfer(y, 0_int32, 3)), what)
  end subroutine

  ! An engine seeded and moved on, so that no fresh engine is in its state.
  subroutine prepare(engine, seed)
    class(qorv_engine), intent(inout) :: engine
    integer(int32), intent(in) :: seed
    call engine%seed(seed)
    call engine%discard(100)
  end subroutine

  subroutine scalars()
    type(ran1_engine) :: a1, b1
    type(ran2_engine) :: a2, b2
    type(ran3_engine) :: a3, b3, never_used, unused_copy
    call prepare(a1, -5)
    b1 = a1
    call check_apart(a1, b1, 'Ran1 b = a')
    call prepare(a2, -5)
    b2 = a2
    call check_apart(a2, b2, 'Ran2 b = a')
    call prepare(a3, -5)
    b3 = a3
    call check_apart(a3, b3, 'Ran3 b = a')
    ! A copy over an engine already in use replaces its state.
    call prepare(b3, -9)
    b3 = a3
    call check_apart(a3, b3, 'Ran3 b = a over a used b')
    ! An engine never used copies as one: both start from the default seed.
    unused_copy = never_used
    call check_apart(never_used, unused_copy, 'a copy of an engine never used')
  end subroutine

  ! Array assignment copies element by element, whole arrays and sections alike.
  subroutine arrays()
    type(ran3_engine) :: a(2), b(2), c(2)
    call prepare(a(1), -3)
    call prepare(a(2), -4)
    b = a
    call check_apart(a(1), b(1), 'b = a, element 1')
    call check_apart(a(2), b(2), 'b = a, element 2')
    c(2:1:-1) = a
    call check_apart(a(1), c(2), 'a reversed section, element 1')
    call check_apart(a(2), c(1), 'a reversed section, element 2')
  end subroutine

  ! Intrinsic assignment of polymorphic allocatables, in a subroutine whose return ends both.
  subroutine polymorphic()
    class(qorv_engine), allocatable :: p, q
    allocate (ran3_engine :: p)
    call p%seed(-3)
    q = p
    call check(same_type_as(q, p), 'q = p keeps the dynamic type')
    call check_apart(p, q, 'class(qorv_engine) q = p')
  end subroutine

  ! q = p reallocates q to p's dynamic type.
  subroutine polymorphic_of_another_type()
    class(qorv_engine), allocatable :: p, q
    allocate (ran1_engine :: p)
    allocate (ran3_engine :: q)
    call prepare(p, -6)
    call prepare(q, -6)
    q = p
    call check(same_type_as(q, p), 'q = p takes a Ran1 over a Ran3')
    call check_apart(p, q, 'a Ran1 assigned over a Ran3')
  end subroutine

  subroutine allocated_from_source()
    type(ran2_engine) :: e
    class(qorv_engine), allocatable :: q
    real(real32) :: x, y
    call prepare(e, -8)
    allocate (q, source=e)
    call check_apart(e, q, 'allocate (q, source=e)')
    ! Ending the copy leaves the original whole.
    x = q%next()
    deallocate (q)
    y = e%next()
    call check(same_bits(x, y), 'the original after deallocate (q)')
  end subroutine

  subroutine into_unallocated()
    type(ran3_engine) :: x
    type(ran3_engine), allocatable :: y
    call prepare(x, -11)
    y = x
    call check(allocated(y), 'y = x allocates y')
    call check_apart(x, y, 'y = x into an unallocated y')
  end subroutine

  function made(seed) result(engine)
    integer(int32), intent(in) :: seed
    type(ran3_engine) :: engine
    call prepare(engine, seed)
  end function

  ! A function result is copied into its variable: many of them in turn leak nothing.
  subroutine function_results()
    type(ran3_engine) :: e, expected
    integer(int32) :: i
    do i = 1, 2000
      e = made(-i)
    end do
    call prepare(expected, -2000)
    call check_apart(expected, e, 'e = made(-2000)')
  end subroutine

  ! An intent(out) dummy starts as an engine never used; one given a copy there keeps it.
  subroutine intent_out()
    type(ran3_engine) :: original, copy, reset
    call prepare(original, -13)
    call copied(original, copy)
    call check_apart(original, copy, 'a copy made into an intent(out) dummy')
    call prepare(reset, -14)
    call starts_fresh(reset)
  end subroutine

  subroutine copied(from, to)
    type(ran3_engine), intent(in) :: from
    type(ran3_engine), intent(out) :: to
    to = from
  end subroutine

  subroutine starts_fresh(engine)
    type(ran3_engine), intent(out) :: engine
    type(ran3_engine) :: fresh
    call check_apart(fresh, engine, 'an intent(out) dummy starts from the default seed')
  end subroutine

  ! Copies of an engine at every offset within a cache line: Ran1's table is aligned to one, so
  ! a copy whose bytes land elsewhere must find its state again.
  subroutine every_alignment()
    type :: shifted
      integer(int64) :: padding
      type(ran1_engine) :: engine
    end type
    type(shifted), allocatable :: copies(:)
    type(ran1_engine) :: original, reference
    integer :: i
    allocate (copies(8))
    call prepare(original, -17)
    do i = 1, size(copies)
      copies(i)%engine = original
    end do
    do i = 1, size(copies)
      reference = original
      call check_apart(reference, copies(i)%engine, 'a Ran1 copy at another offset')
    end do
    ! A whole array of them copied again moves every one; each has drawn three.
    call original%discard(3)
    copies = copies(size(copies):1:-1)
    do i = 1, size(copies)
      reference = original
      call check_apart(reference, copies(i)%engine, 'a Ran1 copy moved again')
    end do
  end subroutine

end program
