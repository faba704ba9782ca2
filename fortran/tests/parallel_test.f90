! fill(x, workers=k) of Ran1 and Ran3: the serial fill's values and final state for every k, a
! rank-2 array among them; a bad k given back by stat=, the engine as it was. Status 1 if a check
! fails.
program parallel_test
  use, intrinsic :: iso_fortran_env, only: int32, real32, error_unit
  use qorv
  implicit none
  integer :: failures = 0
  type(ran1_engine) :: ran1_serial, ran1_parallel
  type(ran3_engine) :: ran3_serial, ran3_parallel

  call check_engine(ran1_serial, ran1_parallel, 'Ran1')
  call check_engine(ran3_serial, ran3_parallel, 'Ran3')
  if (failures /= 0) then
    write (error_unit, '(i0, a)') failures, ' checks failed'
    error stop 1
  end if

contains

  subroutine check(ok, what)
    logical, intent(in) :: ok
    character(len=*), intent(in) :: what
    if (.not. ok) then
      failures = failures + 1
      write (error_unit, '(a, a)') 'failed: ', what
    end if
  end subroutine

  ! serial and parallel are engines of one type, which the select type below gives fill(workers=).
  subroutine check_engine(serial, parallel, name)
    class(qorv_engine), intent(inout) :: serial, parallel
    character(len=*), intent(in) :: name
    ! Long enough for several slices of a million values or so.
    real(real32), allocatable :: expected(:, :), got(:, :)
    integer, parameter :: workers(5) = [1, 2, 3, 8, -1], refused(2) = [0, -2]
    character(len=:), allocatable :: before
    integer :: i, stat
    allocate (expected(1000, 3001), got(1000, 3001))
    call serial%seed(-7)
    call serial%fill(expected)
    do i = 1, size(workers)
      call parallel%seed(-7)
      got = 0
      select type (parallel)
      type is (ran1_engine)
        call parallel%fill(got, workers=workers(i), stat=stat)
      type is (ran3_engine)
        call parallel%fill(got, workers=workers(i), stat=stat)
      end select
      call check(stat == QORV_OK, name//' status')
      call check(all(transfer(got, 0_int32, size(got)) == transfer(expected, 0_int32, &
                 size(expected))), name//' values')
      call check(parallel%state() == serial%state(), name//' final state')
    end do
    before = parallel%state()
    do i = 1, size(refused)
      select type (parallel)
      type is (ran1_engine)
        call parallel%fill(got, workers=refused(i), stat=stat)
      type is (ran3_engine)
        call parallel%fill(got, workers=refused(i), stat=stat)
      end select
      call check(stat == QORV_BAD_ARGUMENT, name//' workers refused')
      call check(parallel%state() == before, name//' unchanged')
    end do
  end subroutine

end program
