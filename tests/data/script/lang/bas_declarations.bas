' Variables with dimensions, types and initial values; routines with
' by-reference, by-value and default parameters.
rem a comment line
imports "unit.bas"
dim i, j as integer = 2, grid[3, 2], list[10] as string
dim r as decimal = 1.5 : remaining = 5 rem the rest of the line
sub Reset
end sub
sub Swap(byref a, byref b as integer, byval c = 1)
  dim t = a
  a = b : b = t
end sub
function Sum(x as integer, y = 2) as integer
  return x + y
end function
function Nothing
  return
end function
