! A Fortran program that meets a condition without asking for its status: what it wrote before is
! kept, and the run ends there. Usage: condition_program ran3|seed|restore|discard
program condition_program
  use, intrinsic :: iso_fortran_env, only: int32
  use qorv, only: ran3, ran3_engine
  implicit none
  character(len=16) :: mode
  integer(int32) :: seed
  real :: x
  integer :: stat
  type(ran3_engine) :: engine

  call get_command_argument(1, mode)
  print '(a)', 'before'
  seed = -huge(seed) - 1
  select case (mode)
  case ('ran3')
    x = ran3(seed)
  case ('seed')
    call engine%seed(seed)
  case ('discard')
    ! The text a failure given back by stat= leaves behind is not this error's.
    call engine%restore('qorv::Ran3 0', stat)
    call engine%discard(-5)
  case default
    call engine%restore('qorv::Ran3 0')
  end select
  print '(a)', 'after'
end program
