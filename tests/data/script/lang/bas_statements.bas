break : continue : exit
delete o
return : return 1
set o = new TList
k = 1 : k += 1 : k -= 1 : k *= 2 : k /= 2
k++ : k-- : f(1) : f

if k > 1 then k = 0 : k = 1
if k > 1 then
  k = 0
elseif k = 0 then
  k = 1
else
  k = 3
end if
if k then
elseif k < 0 then k = 2 end if
if k then
else k = 1 end if
select case k
case 1:
  k = 2
case 2, 3..4: k = 3
case else:
  k = 0
end select
do
  k = k + 1
loop until k > 10
do
loop while k < 0
while k < 5
  k++
wend
for i = 1 to 10 step 2
  f(i)
next
for i = 10 to 1
next
try
  k = 1
finally
  k = 2
end try
try
catch
end try
with o
  Caption = "x"
end with
