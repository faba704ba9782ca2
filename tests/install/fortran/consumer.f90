! A Fortran program built against the installed package: RAN3 and a Ran3 engine from the same seed
! give the same deviates, the mean of 1 .. 5 is 3, and the module's version is the argument, when
! one is given. Status 1 if not.
program consumer
  use, intrinsic :: iso_fortran_env, only: int32, real32
  use qorv, only: ran3, ran3_engine, fmoment, qorv_version
  implicit none
  character(len=32) :: expected
  type(ran3_engine) :: engine
  integer(int32) :: seed
  integer :: i
  logical :: same
  real(real32), target :: data(5) = [1.0, 2.0, 3.0, 4.0, 5.0]
  real(real32), pointer :: array(:)
  real(real32) :: ave, adev, sdev, var, skew, curt

  call engine%seed(-5)
  seed = -5
  same = .true.
  do i = 1, 1000
    same = same .and. transfer(ran3(seed), 0_int32) == transfer(engine%next(), 0_int32)
  end do
  array => data
  call fmoment(array, ave, adev, sdev, var, skew, curt)
  print '(a, l1, a, f0.1)', 'RAN3 and Ran3 agree: ', same, '; mean ', ave
  if (.not. same .or. abs(ave - 3) > 0) error stop 1
  print '(2a)', 'qorv_version: ', qorv_version
  if (command_argument_count() > 0) then
    call get_command_argument(1, expected)
    if (trim(expected) /= qorv_version) error stop 1
  end if
end program
