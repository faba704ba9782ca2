! What the Fortran test programs share: a check that counts and names its failures, the exact
! comparison of two deviates, and the end of a run, status 1 if a check failed.
module checks
  use, intrinsic :: iso_fortran_env, only: int32, real32, error_unit
  implicit none
  private
  public :: check, same_bits, end_checks
  integer :: failures = 0

contains

  subroutine check(ok, what)
    logical, intent(in) :: ok
    character(len=*), intent(in) :: what
    if (.not. ok) then
      failures = failures + 1
      write (error_unit, '(a, a)') 'failed: ', what
    end if
  end subroutine

  logical function same_bits(a, b)
    real(real32), intent(in) :: a, b
    same_bits = transfer(a, 0_int32) == transfer(b, 0_int32)
  end function

  subroutine end_checks()
    if (failures /= 0) then
      write (error_unit, '(i0, a)') failures, ' checks failed'
      error stop 1
    end if
  end subroutine

end module
