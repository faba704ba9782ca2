! The report's moments section, printed from fmoment over the report's data set at its bounds
! -10 .. -6, as the report lays it out: the test compares it with the golden report's lines.
program moments_report
  use, intrinsic :: iso_fortran_env, only: int32, real32, real64
  use qorv, only: fmoment
  implicit none
  real(real32) :: data(-10:-6) = [3.5, -6.0, 4.2, 0.0, 1.4]
  real(real32) :: ave, adev, sdev, var, skew, curt

  call fmoment(data, ave, adev, sdev, var, skew, curt, lower=lbound(data, 1))
  print '(a)', 'Testing MOMENT'
  print '(a, t16, i23)', 'N:', size(data)
  call row('Mean:', ave)
  call row('Avg Dev:', adev)
  call row('Std Dev:', sdev)
  call row('Variance:', var)
  call row('Skewness:', skew)
  call row('Kurtosis:', curt)
contains
  subroutine row(label, value)
    character(len=*), intent(in) :: label
    real(real32), intent(in) :: value
    print '(a, t16, es23.16e2)', label, real(value, real64)
  end subroutine
end program
