// Variables with dimensions and initial values; functions with by-reference
// parameters, anywhere among the statements.
var i, j = 2, grid[3, 2], list[10] = 0;
var flag
import "unit.js"
function Sum(a, &total, step) {
  total += a * step;
  return total;
}
function Reset() { }
/* a call before
   the declaration */
Later();
function Later() { return }
