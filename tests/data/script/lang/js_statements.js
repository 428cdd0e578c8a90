break; continue
delete o;
return; return 1;
k = 1; k += 1; k -= 1; k *= 2; k /= 2;
k++; k--; f(1);
{ k = 2; }
if (k > 1) k = 0; else { k = 1; }
switch (k) {
  case 1: k = 2;
  case 2, 3..4: { k = 3; }
  default: k = 0;
}
do k++; while (k < 10);
do { k--; } while (k > 0);
while (k < 5) k++;
for (var n = 0; n < 10; n++) f(n);
for (k = 0; k; f(k)) {}
for (; k; ) {}
try { k = 1; } finally { k = 2; }
try k = 1 / 0; except k = 0;
with (o) Caption = "x";
