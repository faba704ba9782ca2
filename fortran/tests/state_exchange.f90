! Saved states exchanged between languages, the Fortran side: the same lines as
! tests/c/state_exchange.c, the deviate's bits in hexadecimal and the state line.
! Usage: state_exchange write|read; status 1 if a line read does not give its deviate.
program state_exchange
  use, intrinsic :: iso_fortran_env, only: int32, real32, error_unit
  use qorv, only: ran1_engine, ran2_engine, ran3_engine, QORV_OK, QORV_BAD_STATE
  implicit none
  character(len=8) :: mode
  character(len=4200) :: text
  type(ran1_engine) :: ran1
  type(ran2_engine) :: ran2
  type(ran3_engine) :: ran3
  integer(int32) :: expected
  integer :: status, lines, stat
  real(real32) :: next
  character(len=:), allocatable :: line

  call get_command_argument(1, mode)
  if (mode == 'write') then
    call ran1%seed(-13)
    call ran1%discard(1001)
    line = ran1%state()
    write (*, '(z8.8, 1x, a)') transfer(ran1%next(), 0_int32), line
    call ran2%seed(-13)
    call ran2%discard(1001)
    line = ran2%state()
    write (*, '(z8.8, 1x, a)') transfer(ran2%next(), 0_int32), line
    call ran3%seed(-13)
    call ran3%discard(1001)
    line = ran3%state()
    write (*, '(z8.8, 1x, a)') transfer(ran3%next(), 0_int32), line
    stop
  end if

  lines = 0
  do
    read (*, '(a)', iostat=status) text
    if (status /= 0) exit
    lines = lines + 1
    read (text(1:8), '(z8)') expected
    stat = QORV_BAD_STATE
    next = 0
    select case (text(10:19))
    case ('qorv::Ran1')
      call ran1%restore(text(10:), stat)
      next = ran1%next()
    case ('qorv::Ran2')
      call ran2%restore(text(10:), stat)
      next = ran2%next()
    case ('qorv::Ran3')
      call ran3%restore(text(10:), stat)
      next = ran3%next()
    end select
    if (stat /= QORV_OK .or. transfer(next, 0_int32) /= expected) then
      write (error_unit, '(a)') 'not restored to the state that gives '//text(1:8)//': '// &
        trim(text(10:))
      error stop 1
    end if
  end do
  if (lines /= 3) error stop 1
end program
